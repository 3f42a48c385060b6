// Loading a scene of 20,000 objects: streamed (LoadSceneAsync, 4 ms budget a
// frame) against all at once (LoadScene). Reports the frames it took, the
// longest frame and the total time, with p50/p99/max of the frame times.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace {

constexpr int kObjects = 20000;
constexpr int kObjectsPerPart = 50;  // a map builder yields after each few objects
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kMaxFrames = 100000;

constexpr int kOutlinePoints = 16;

// A little of what a street object does when it wakes: find its parts, build
// its outline (as a mesh or collider would), look up a neighbour.
struct Streetlamp : eng::Component {
    float brightness = 0.0f;
    std::vector<eng::Vector3> outline;
    void Awake() override {
        outline.reserve(kOutlinePoints);
        const eng::Vector3 base = transform().position();
        for (int i = 0; i < kOutlinePoints; ++i)
            outline.push_back(base + eng::Vector3(std::cos(static_cast<float>(i)), 0.0f, std::sin(static_cast<float>(i))));
        brightness = GetComponent<Streetlamp>() == this ? 1.0f : 0.0f;
    }
    void Start() override { brightness *= 0.5f; }
};

// The lamp's sway in the wind: a per-frame call, so waking registers it for Update.
struct Sway : eng::Component {
    float phase = 0.0f;
    void Update() override { phase += eng::Time::deltaTime; }
};

eng::SceneBuild BuildStreet(eng::Scene&) {
    for (int i = 0; i < kObjects; ++i) {
        auto& lamp = eng::GameObject::Create("Streetlamp");
        lamp.transform().SetLocalPosition(eng::Vector3(static_cast<float>(i % 200), 0.0f, static_cast<float>(i / 200)));
        lamp.AddComponent<Streetlamp>();
        lamp.AddComponent<Sway>();
        if ((i + 1) % kObjectsPerPart == 0) co_yield static_cast<float>(i + 1) / kObjects;
    }
}

const bool kRegistered = [] {
    eng::SceneManager::RegisterStaged("BenchStreet", &BuildStreet);
    return true;
}();

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    size_t i = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

// budgetMicroseconds applies to the streamed load only.
void LoadStreet(benchmark::State& state, bool async, int64_t budgetMicroseconds) {
    eng::LogCapture quiet;
    std::vector<double> frameMs;
    double totalMs = 0.0;
    int loads = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<eng::Engine>();
        eng::SceneManager::SetLoadBudget(static_cast<float>(budgetMicroseconds) * 1e-6f);
        engine->Frame(kFrameSeconds);
        state.ResumeTiming();

        const auto began = std::chrono::steady_clock::now();
        auto op = async ? eng::SceneManager::LoadSceneAsync("BenchStreet", eng::LoadSceneMode::Additive)
                        : eng::SceneManager::LoadScene("BenchStreet", eng::LoadSceneMode::Additive);
        // Until loaded, plus the frame that runs the scene's Starts.
        for (int frame = 0; frame < kMaxFrames; ++frame) {
            const bool wasDone = op->isDone;
            const auto t0 = std::chrono::steady_clock::now();
            engine->Frame(kFrameSeconds);
            frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            if (wasDone) break;
        }
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
        ++loads;

        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["frames_per_load"] = static_cast<double>(frameMs.size()) / std::max(1, loads);
    state.counters["total_ms"] = totalMs / std::max(1, loads);
    state.counters["frame_p50_ms"] = Percentile(frameMs, 0.50);
    state.counters["frame_p99_ms"] = Percentile(frameMs, 0.99);
    state.counters["frame_max_ms"] = frameMs.empty() ? 0.0 : *std::max_element(frameMs.begin(), frameMs.end());
}

constexpr int kLoadsPerRun = 20;

// Argument: the budget per frame in microseconds (4000 is the default).
void BM_StreamSceneOf20000Objects(benchmark::State& state) { LoadStreet(state, true, state.range(0)); }
BENCHMARK(BM_StreamSceneOf20000Objects)
    ->Arg(4000)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kLoadsPerRun);

void BM_LoadSceneOf20000ObjectsInOneFrame(benchmark::State& state) { LoadStreet(state, false, 0); }
BENCHMARK(BM_LoadSceneOf20000ObjectsInOneFrame)->Unit(benchmark::kMillisecond)->Iterations(kLoadsPerRun);

constexpr int kFramesAfterUnload = 10;

// Something that keeps a routine waiting, as much of the game does.
struct Waiter : eng::Component {
    void Start() override { StartRoutine("wait", Wait()); }
    eng::Routine Wait() {
        for (;;) co_await eng::Wait(1000.0f);
    }
};

// Unloading is one teardown (every OnDestroy before any free) in one frame;
// the memory is then freed over the next frames within the budget. Measures
// the unload frame and the frames after it. Argument: routines waiting in
// another scene meanwhile.
void BM_UnloadSceneOf20000Objects(benchmark::State& state) {
    const int waiters = static_cast<int>(state.range(0));
    eng::LogCapture quiet;
    std::vector<double> frameMs;
    double totalMs = 0.0;
    int unloads = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<eng::Engine>();
        for (int i = 0; i < waiters; ++i) eng::GameObject::Create("Waiter").AddComponent<Waiter>();
        eng::SceneManager::LoadScene("BenchStreet", eng::LoadSceneMode::Additive);
        engine->Frame(kFrameSeconds);
        engine->Frame(kFrameSeconds);
        state.ResumeTiming();
        eng::SceneManager::UnloadSceneAsync("BenchStreet");
        for (int frame = 0; frame <= kFramesAfterUnload; ++frame) {
            const auto t0 = std::chrono::steady_clock::now();
            engine->Frame(kFrameSeconds);
            frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            totalMs += frameMs.back();
        }
        ++unloads;
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["total_ms"] = totalMs / std::max(1, unloads);
    state.counters["frame_p50_ms"] = Percentile(frameMs, 0.50);
    state.counters["frame_p99_ms"] = Percentile(frameMs, 0.99);
    state.counters["frame_max_ms"] = frameMs.empty() ? 0.0 : *std::max_element(frameMs.begin(), frameMs.end());
}
BENCHMARK(BM_UnloadSceneOf20000Objects)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(kLoadsPerRun);

}  // namespace
