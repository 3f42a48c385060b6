// The cost of driving: buses run by the AI driver base round their own loops,
// one engine frame of one physics step each iteration, against the same buses
// parked (controller and driver switched off) to show what driving adds.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/vehicle/BusRig.h"
#include "platform/vehicle/CarAI.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WaypointsContainer.h"

namespace {

void Buses(benchmark::State& state, bool driving) {
    eng::LogCapture quiet;
    auto engine = std::make_unique<eng::Engine>();
    eng::GameObject& ground = eng::GameObject::Create("Ground");
    ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<eng::BoxCollider>().size = {800.0f, 1.0f, 800.0f};
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        const eng::Vector3 corner{-300.0f + 150.0f * float(i % 5), 0.0f, -300.0f + 150.0f * float(i / 5)};
        eng::CarController& bus = eng::BusRig::Build("Bus" + std::to_string(i), corner + eng::Vector3(0, 0.2f, 0));
        eng::GameObject& route = eng::GameObject::Create("Route");
        for (const eng::Vector3 p : {eng::Vector3(0, 0, 80), eng::Vector3(80, 0, 80), eng::Vector3(80, 0, 0),
                                     eng::Vector3(0, 0, 0)})
            eng::GameObject::Create("Point", &route.transform()).transform().SetPosition(corner + p);
        eng::CarAI& ai = bus.gameObject().AddComponent<eng::CarAI>();
        ai.waypointsContainer = &route.AddComponent<eng::WaypointsContainer>();
        ai.nextWaypointPassRadius = 12;
        bus.SetEnabled(driving);
        ai.SetEnabled(driving);
    }
    engine->Advance(5.0);  // warm: bodies built, buses under way
    for (auto _ : state) engine->Frame(0.02f);
}

void BM_DrivenBuses(benchmark::State& state) { Buses(state, true); }
void BM_ParkedBuses(benchmark::State& state) { Buses(state, false); }
BENCHMARK(BM_DrivenBuses)->Arg(1)->Arg(20);
BENCHMARK(BM_ParkedBuses)->Arg(1)->Arg(20);

}  // namespace
