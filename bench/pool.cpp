// Spawning from and recycling to a warm pool; counts allocations per cycle.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "util/ObjectPool.h"

#include "support/CountingAllocator.h"

namespace {

struct Car : eng::Component {
    void OnEnable() override {}
};

void BM_SpawnAndRecycleWarm(benchmark::State& state) {
    eng::LogCapture quiet;
    auto engine = std::make_unique<eng::Engine>();
    eng::Prefab<Car> car("Car", [](eng::GameObject& root) -> Car& {
        eng::GameObject::Create("Body", &root.transform());
        eng::GameObject::Create("Wheel", &root.transform());
        return root.AddComponent<Car>();
    });
    game::ObjectPool::CreatePool(car);
    for (int i = 0; i < 4; ++i) game::ObjectPool::Recycle(game::ObjectPool::Spawn(car));
    long before = g_allocations.load();
    for (auto _ : state) {
        Car& c = game::ObjectPool::Spawn(car, {1, 0, 2});
        game::ObjectPool::Recycle(c);
    }
    state.counters["allocs_per_cycle"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SpawnAndRecycleWarm);

}  // namespace
