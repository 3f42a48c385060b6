// Jakarta from its file: reading and checking the map, streaming the city
// scene in (each frame while it builds and wakes; budget 0 runs one staged
// step a frame, so its frames are the steps), the time from starting the
// drive to the first frame the bus can move, and simulated frames per second
// with the built-in driver driving the city headless.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <unistd.h>
#include <memory>
#include <vector>

#include "Percentiles.h"
#include "core/BusElementAssistant.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/DataFolder.h"
#include "platform/store/StoreFile.h"
#include "scenes/Autopilot.h"
#include "scenes/SceneKinds.h"
#include "scenes/SceneNames.h"
#include "world/map/MapFile.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kMaxFrames = 100000;
constexpr int kWarmFrames = 300;
constexpr int kDriveFrames = 3000;

double Ms(Clock::time_point since) { return std::chrono::duration<double, std::milli>(Clock::now() - since).count(); }

// Saves go to a folder of the benchmark's own.
struct Saves {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("halte-bench-map-" + std::to_string(::getpid()));
    Saves() {
        std::filesystem::create_directories(dir);
        eng::StoreFile::CloseDefault();
        eng::DataFolder::SetPath(dir);
        scenes::RegisterKinds();
    }
    ~Saves() {
        eng::StoreFile::CloseDefault();
        eng::DataFolder::SetPath({});
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

void BM_ReadAndCheckJakarta(benchmark::State& state) {
    const std::string path = game::map::MapFile::PathOf(scenes::kJakartaScene);
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const auto file = game::map::MapFile::Load(path);
        ms.push_back(Ms(t0));
        benchmark::DoNotOptimize(file.lanes.points.size());
    }
    bench::ReportPercentiles(state, "read_ms", ms);
}
BENCHMARK(BM_ReadAndCheckJakarta)->Unit(benchmark::kMillisecond)->Iterations(20);

// Argument: the load budget per frame in microseconds.
void BM_StreamJakarta(benchmark::State& state) {
    eng::LogCapture quiet;
    Saves saves;
    std::vector<double> frameMs;
    double totalMs = 0.0;
    int loads = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game::map::MapFile::ForgetShared();  // each load reads the file, as the first drive of a run does
        auto engine = std::make_unique<eng::Engine>();
        eng::SceneManager::SetLoadBudget(static_cast<float>(state.range(0)) * 1e-6f);
        engine->Frame(kFrameSeconds);
        state.ResumeTiming();
        const auto began = Clock::now();
        auto op = eng::SceneManager::LoadSceneAsync(scenes::kJakartaScene, eng::LoadSceneMode::Additive);
        for (int frame = 0; frame < kMaxFrames && !op->isDone; ++frame) {
            const auto t0 = Clock::now();
            engine->Frame(kFrameSeconds);
            frameMs.push_back(Ms(t0));
        }
        totalMs += Ms(began);
        ++loads;
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["frames_per_load"] = static_cast<double>(frameMs.size()) / std::max(1, loads);
    state.counters["total_ms"] = totalMs / std::max(1, loads);
    bench::ReportPercentiles(state, "frame_ms", frameMs);
}
BENCHMARK(BM_StreamJakarta)->Arg(0)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(10);

// From loading "Essential" (which adds Jakarta) to the first frame the bus is free to move.
void BM_StartToFirstDrivableFrame(benchmark::State& state) {
    eng::LogCapture quiet;
    Saves saves;
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        game::map::MapFile::ForgetShared();
        auto engine = std::make_unique<eng::Engine>();
        state.ResumeTiming();
        const auto began = Clock::now();
        eng::SceneManager::LoadScene(scenes::kFirstScene);
        for (int frame = 0; frame < kMaxFrames; ++frame) {
            engine->Frame(kFrameSeconds);
            const auto* bus = game::BusElementAssistant::_Instance.get();
            const auto* body = bus ? bus->GetComponent<eng::Rigidbody>() : nullptr;
            if (body && !body->isKinematic) break;
        }
        ms.push_back(Ms(began));
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    bench::ReportPercentiles(state, "start_ms", ms);
}
BENCHMARK(BM_StartToFirstDrivableFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// Simulated frames of the built-in driver in Jakarta, after the city is in.
void BM_DriveJakartaHeadless(benchmark::State& state) {
    eng::LogCapture quiet;
    Saves saves;
    scenes::autopilot = true;
    auto engine = std::make_unique<eng::Engine>();
    eng::SceneManager::LoadScene(scenes::kFirstScene);
    for (int i = 0; i < kWarmFrames; ++i) engine->Frame(kFrameSeconds);
    std::vector<double> frameUs;
    frameUs.reserve(kDriveFrames);
    double totalMs = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        engine->Frame(kFrameSeconds);
        const double ms = Ms(t0);
        totalMs += ms;
        frameUs.push_back(ms * 1000.0);
    }
    state.counters["simulated_fps"] = static_cast<double>(frameUs.size()) / (totalMs / 1000.0);
    bench::ReportPercentiles(state, "frame_us", frameUs);
    state.counters["bus_km"] = game::BusElementAssistant::TotalDistance();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    engine.reset();
    scenes::autopilot = false;
}
BENCHMARK(BM_DriveJakartaHeadless)->Unit(benchmark::kMicrosecond)->Iterations(kDriveFrames);

}  // namespace
