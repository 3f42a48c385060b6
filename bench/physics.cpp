// The physics layer's cost in a city-sized world: 10,000 static buildings,
// 500 trigger zones along the streets and 200 cars moved by code every step.
// Measures one physics step (sync, Bullet's step, contact reports) and rays
// per second for 30 m sensor rays with a layer mask. Counts heap allocations
// per step too, which should be none once the world is warm.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

#include "support/CountingAllocator.h"

namespace {

constexpr int kBuildingLayer = 8, kCarLayer = 9, kZoneLayer = 10;
constexpr int kGrid = 100;        // 100 x 100 blocks
constexpr float kBlock = 20.0f;   // metres from one street to the next
constexpr float kStreet = 8.0f;   // width of a street

// Step times are kept in a buffer reserved before the timed loop (so keeping
// them allocates nothing inside it); a run longer than the buffer keeps the first ones.
constexpr size_t kMaxSamples = 1 << 20;

class StepTimes {
public:
    StepTimes() { micros_.reserve(kMaxSamples); }
    void Start() { began_ = std::chrono::steady_clock::now(); }
    void Stop() {
        if (micros_.size() == micros_.capacity()) return;
        micros_.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began_).count());
    }
    // p50, p99 and the longest step, in microseconds; a mean hides the one slow step in a hundred.
    void Report(benchmark::State& state) {
        if (micros_.empty()) return;
        std::sort(micros_.begin(), micros_.end());
        state.counters["p50_us"] = micros_[micros_.size() / 2];
        state.counters["p99_us"] = micros_[micros_.size() * 99 / 100];
        state.counters["max_us"] = micros_.back();
    }

private:
    std::vector<double> micros_;
    std::chrono::steady_clock::time_point began_;
};

// Streets run along x and z between the blocks; their middle lines are at multiples of kBlock.
struct City {
    std::unique_ptr<eng::Engine> engine;
    std::vector<eng::Transform*> cars;
    std::vector<float> carSpeed;

    City() : engine(std::make_unique<eng::Engine>()) {
        eng::Random::InitState(7);
        auto box = [](const char* name, int layer, eng::Vector3 at, eng::Vector3 size, bool trigger) {
            auto& o = eng::GameObject::Create(name);
            o.layer = layer;
            o.transform().SetPosition(at);
            auto& c = o.AddComponent<eng::BoxCollider>();
            c.size = size;
            c.isTrigger = trigger;
            return &o.transform();
        };
        for (int x = 0; x < kGrid; ++x)
            for (int z = 0; z < kGrid; ++z) {
                float h = eng::Random::Range(6.0f, 40.0f);
                float side = kBlock - kStreet;
                box("Building", kBuildingLayer, {(x + 0.5f) * kBlock, h * 0.5f, (z + 0.5f) * kBlock}, {side, h, side},
                    false);
            }
        for (int i = 0; i < 500; ++i) {
            int street = eng::Random::Range(1, kGrid);
            float along = eng::Random::Range(0.0f, kGrid * kBlock);
            box("Zone", kZoneLayer, {along, 2.0f, street * kBlock}, {10, 4, 6}, true);
        }
        for (int i = 0; i < 200; ++i) {
            int street = eng::Random::Range(1, kGrid);
            cars.push_back(box("Car", kCarLayer, {eng::Random::Range(0.0f, kGrid * kBlock), 1.0f, street * kBlock + 2.0f},
                               {1.8f, 1.5f, 4.2f}, false));
            carSpeed.push_back(eng::Random::Range(0.1f, 0.4f));  // metres a step
        }
        for (int i = 0; i < 8; ++i) world().PhysicsStep(0.02f);  // settled, as in a running game
    }
    eng::PhysicsWorld& world() { return eng::Engine::Get().Service<eng::PhysicsWorld>(); }
    void DriveCars() {
        for (size_t i = 0; i < cars.size(); ++i) {
            eng::Vector3 p = cars[i]->position();
            p.x += carSpeed[i];
            if (p.x > kGrid * kBlock) p.x = 0.0f;
            cars[i]->SetPosition(p);
        }
    }
};

void BM_PhysicsStepCity(benchmark::State& state) {
    eng::LogCapture quiet;
    City city;
    eng::PhysicsWorld& world = city.world();
    for (int i = 0; i < 100; ++i) {  // warm: pairs and buffers at their working size
        city.DriveCars();
        world.PhysicsStep(0.02f);
    }
    StepTimes times;
    long before = g_allocations.load();
    long steps = 0;
    for (auto _ : state) {
        city.DriveCars();
        times.Start();
        world.PhysicsStep(0.02f);
        times.Stop();
        ++steps;
    }
    state.counters["allocs/step"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(steps));
    times.Report(state);
    state.counters["colliders"] = static_cast<double>(world.colliderCount());
}
BENCHMARK(BM_PhysicsStepCity)->Unit(benchmark::kMillisecond);

// Rays from points spread over `area` metres of streets: the whole city, or
// the few blocks around the bus where the traffic that casts them actually is.
void SensorRays(benchmark::State& state, float area) {
    eng::LogCapture quiet;
    City city;
    const uint32_t mask = eng::LayerMask::Of(kBuildingLayer) | eng::LayerMask::Of(kCarLayer);
    std::vector<eng::Vector3> origins, directions;
    const int streets = static_cast<int>(area / kBlock);
    for (int i = 0; i < 1024; ++i) {
        int street = eng::Random::Range(1, streets + 1);
        origins.push_back({eng::Random::Range(0.0f, area), 1.0f, street * kBlock - 2.0f});
        float a = eng::Random::Range(-0.6f, 0.6f);
        directions.push_back({std::sin(a), 0.0f, std::cos(a)});
    }
    eng::RaycastHit hit;
    size_t i = 0;
    long hits = 0;
    for (auto _ : state) {
        hits += eng::Physics::Raycast(origins[i], directions[i], hit, 30.0f, mask, false);
        i = (i + 1) & 1023;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
void BM_SensorRays30mAcrossCity(benchmark::State& state) { SensorRays(state, (kGrid - 1) * kBlock); }
void BM_SensorRays30mNearBus(benchmark::State& state) { SensorRays(state, 200.0f); }
BENCHMARK(BM_SensorRays30mAcrossCity);
BENCHMARK(BM_SensorRays30mNearBus);

// A ray right after code moved something: the query must first find what moved
// among every collider of the city, which is what each such query costs extra.
void BM_RayAfterAMove(benchmark::State& state) {
    eng::LogCapture quiet;
    City city;
    eng::RaycastHit hit;
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.01f;
        city.cars[0]->SetPosition({x, 1.0f, 2.0f * kBlock + 2.0f});
        benchmark::DoNotOptimize(eng::Physics::Raycast({10.0f, 1.0f, 2.0f * kBlock - 2.0f}, {0, 0, 1}, hit, 30.0f));
    }
}
BENCHMARK(BM_RayAfterAMove)->Unit(benchmark::kMicrosecond);

// Forty traffic cars on wheel colliders driving on the road slab: the cost a
// step adds per vehicle (four wheel rays, suspension and tyre forces, contacts).
void BM_PhysicsStepFortyCars(benchmark::State& state) {
    eng::LogCapture quiet;
    auto engine = std::make_unique<eng::Engine>();
    auto& road = eng::GameObject::Create("Road");
    road.transform().SetPosition({0, -0.5f, 0});
    road.AddComponent<eng::BoxCollider>().size = {2000, 1, 2000};
    std::vector<eng::WheelCollider*> wheels;
    for (int i = 0; i < 40; ++i) {
        auto& car = eng::GameObject::Create("Car");
        car.transform().SetPosition({static_cast<float>(i % 8) * 10.0f, 0.3f, static_cast<float>(i / 8) * 12.0f});
        car.AddComponent<eng::Rigidbody>().mass = 1200;
        auto& hull = eng::GameObject::Create("Hull", &car.transform());
        hull.transform().SetLocalPosition({0, 1.0f, 0});
        hull.AddComponent<eng::BoxCollider>().size = {1.8f, 0.8f, 4.2f};
        for (int w = 0; w < 4; ++w) {
            auto& o = eng::GameObject::Create("Wheel", &car.transform());
            o.transform().SetLocalPosition({w % 2 ? 0.8f : -0.8f, 0.55f, w < 2 ? 1.4f : -1.4f});
            auto& wheel = o.AddComponent<eng::WheelCollider>();
            wheel.radius = 0.35f;
            if (w >= 2) wheel.motorTorque = 150;
            wheels.push_back(&wheel);
        }
    }
    eng::PhysicsWorld& world = eng::Engine::Get().Service<eng::PhysicsWorld>();
    for (int i = 0; i < 50; ++i) world.PhysicsStep(0.02f);
    StepTimes times;
    long before = g_allocations.load();
    long steps = 0;
    for (auto _ : state) {
        times.Start();
        world.PhysicsStep(0.02f);
        times.Stop();
        ++steps;
    }
    state.counters["allocs/step"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(steps));
    times.Report(state);
}
BENCHMARK(BM_PhysicsStepFortyCars)->Unit(benchmark::kMicrosecond);

}  // namespace
