// Forty passengers walking to the bus: one engine frame per sample (their
// walking every frame, their look-ahead rays every physics step, the free-seat
// question each of them asks every frame), with p50, p99 and the longest
// frame, and the allocations of warm frames (there should be none).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/BusElementAssistant.h"
#include "core/GameManager.h"
#include "core/IntereriorChair.h"
#include "core/PassengerBehaviour.h"
#include "core/PassengerWaypoint.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/StoreFile.h"
#include "scenes/PassengerFigures.h"
#include "util/ObjectPool.h"

#include "support/CountingAllocator.h"
#include "Percentiles.h"

namespace {

constexpr int kPassengers = 40;
constexpr int kSeats = 40;
constexpr float kStartMetres = 2000.0f;  // far enough that nobody arrives while the benchmark runs
constexpr float kRowSpacing = 2.0f;      // m between walkers, so none queues behind another
constexpr int kWarmFrames = 120;

std::filesystem::path FreshFolder() {
    std::random_device seed;
    auto folder = std::filesystem::temp_directory_path() / ("halte-bench-passengers-" + std::to_string(seed()));
    std::filesystem::create_directories(folder);
    return folder;
}

// The bus standing with its door open: seats, a boarding path, the state.
void BuildBus() {
    eng::GameObject::Create("GameManager").AddComponent<game::GameManager>();
    eng::GameObject& bus = eng::GameObject::Create("Bus", nullptr, false);
    auto& interior = eng::GameObject::Create("Interior", &bus.transform());
    auto& seats = interior.AddComponent<game::IntereriorChair>();
    for (int i = 0; i < kSeats; ++i)
        seats.chairs.emplace_back(eng::GameObject::Create("Seat", &interior.transform()));
    auto& state = bus.AddComponent<game::BusElementAssistant>();
    const eng::Vector3 path[] = {{2.0f, 0.0f, 5.0f}, {1.0f, 0.7f, 5.0f}, {0.5f, 1.3f, 4.4f}};
    for (const eng::Vector3& p : path) {
        auto& o = eng::GameObject::Create("Stair", &bus.transform());
        o.transform().SetLocalPosition(p);
        state.stair.emplace_back(o.AddComponent<game::PassengerWaypoint>());
    }
    bus.SetActive(true);
}

void BM_FortyWalkingPassengersFrame(benchmark::State& state) {
    eng::LogCapture quiet;
    const auto folder = FreshFolder();
    eng::DataFolder::SetPath(folder);
    {
        auto engine = std::make_unique<eng::Engine>();
        BuildBus();
        engine->Frame(1.0f / 60.0f);
        game::BusElementAssistant::ToggleDoor();
        const auto& figure = scenes::RandomPassenger();
        game::ObjectPool::CreatePool(figure);
        std::vector<game::PassengerBehaviour*> walkers;
        for (int i = 0; i < kPassengers; ++i) {
            auto& p = game::ObjectPool::Spawn(figure, {kStartMetres, 0.0f, kRowSpacing * float(i)});
            p.GetOnBus();
            walkers.push_back(&p);
        }
        for (int i = 0; i < kWarmFrames; ++i) engine->Frame(1.0f / 60.0f);

        std::vector<double> micros;
        micros.reserve(1 << 20);
        const long before = g_allocations.load();
        for (auto _ : state) {
            const auto began = std::chrono::steady_clock::now();
            engine->Frame(1.0f / 60.0f);
            micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began).count());
        }
        state.counters["allocs_per_frame"] =
            static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
        int stillWalking = 0;
        for (auto* p : walkers) stillWalking += p->isWalk;
        state.counters["walking"] = stillWalking;
        bench::ReportPercentiles(state, "us", micros);
        engine.reset();
        eng::StoreFile::CloseDefault();
    }
    eng::DataFolder::SetPath({});
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FortyWalkingPassengersFrame)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace
