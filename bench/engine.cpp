// The engine's own cost per frame: many trivial updates, many waiting routines.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

struct Trivial : eng::Component {
    int n = 0;
    void Update() override { ++n; }
};

struct Waiter : eng::Component {
    void Start() override { StartRoutine("wait", Wait()); }
    eng::Routine Wait() {
        // The loop never ends, so a routine whose wait runs out just waits again. At 1/60 s a
        // frame, 1000 s is about 60,000 frames, so nearly every frame finds all routines still
        // waiting.
        for (;;) co_await eng::Wait(1000.0f);
    }
};

void BM_FrameOfTrivialUpdates(benchmark::State& state) {
    eng::LogCapture quiet;
    auto engine = std::make_unique<eng::Engine>();
    const int count = static_cast<int>(state.range(0));
    // Ten components share an object: 10,000 gives 1,000 objects. Keep the argument a multiple of
    // ten, as the counter below divides by the full count.
    for (int i = 0; i < count / 10; ++i) {
        auto& go = eng::GameObject::Create("o");
        for (int j = 0; j < 10; ++j) go.AddComponent<Trivial>();
    }
    engine->Frame(1.0f / 60.0f);
    for (auto _ : state) engine->Frame(1.0f / 60.0f);
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOfTrivialUpdates)->Arg(10000);

void BM_FrameOfWaitingRoutines(benchmark::State& state) {
    eng::LogCapture quiet;
    auto engine = std::make_unique<eng::Engine>();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) eng::GameObject::Create("w").AddComponent<Waiter>();
    // This untimed frame runs each Start, which launches the routine, so the timed frames meet
    // only routines already waiting.
    engine->Frame(1.0f / 60.0f);
    for (auto _ : state) engine->Frame(1.0f / 60.0f);
    state.counters["ns_per_routine"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOfWaitingRoutines)->Arg(1000);

}  // namespace
