// Spawning from and recycling to a warm pool: per cycle, the time (p50, p99
// and the longest) and the allocations, with an engine frame every 64 cycles. Handed back through the template's
// own component, and through another component of the instance, which the
// pool parks by the template's component all the same.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "util/ObjectPool.h"

#include "support/CountingAllocator.h"
#include "Percentiles.h"

namespace {

struct Car : eng::Component {
    void OnEnable() override {}
};

struct Horn : eng::Component {};

constexpr long kCyclesPerFrame = 64;  // traffic and passengers spawn far fewer a frame

void SpawnAndRecycle(benchmark::State& state, bool throughOtherComponent) {
    eng::LogCapture quiet;
    auto engine = std::make_unique<eng::Engine>();
    eng::Prefab<Car> car("Car", [](eng::GameObject& root) -> Car& {
        eng::GameObject::Create("Body", &root.transform());
        eng::GameObject::Create("Wheel", &root.transform());
        root.AddComponent<Horn>();
        return root.AddComponent<Car>();
    });
    game::ObjectPool::CreatePool(car);
    for (int i = 0; i < 4; ++i) game::ObjectPool::Recycle(game::ObjectPool::Spawn(car));
    std::vector<double> micros;
    micros.reserve(1 << 22);
    long before = g_allocations.load();
    long cycles = 0;
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        Car& c = game::ObjectPool::Spawn(car, {1, 0, 2});
        eng::Component& back = throughOtherComponent ? static_cast<eng::Component&>(*c.GetComponent<Horn>()) : c;
        game::ObjectPool::Recycle(back);
        const auto took = std::chrono::steady_clock::now() - began;
        if (micros.size() < micros.capacity())
            micros.push_back(std::chrono::duration<double, std::micro>(took).count());
        // A game runs frames between spawns; the frame tidies the engine's
        // component lists, which a loop of bare cycles would grow without end.
        if (++cycles % kCyclesPerFrame == 0) {
            state.PauseTiming();
            engine->Frame(0.0f);
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_cycle"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    bench::ReportPercentiles(state, "us", micros);
}

void BM_SpawnAndRecycleWarm(benchmark::State& state) { SpawnAndRecycle(state, false); }
void BM_SpawnAndRecycleThroughAnotherComponent(benchmark::State& state) { SpawnAndRecycle(state, true); }
BENCHMARK(BM_SpawnAndRecycleWarm);
BENCHMARK(BM_SpawnAndRecycleThroughAnotherComponent);

}  // namespace
