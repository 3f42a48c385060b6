// A trip in Jakarta with the built-in driver: the frame while it drives the
// lanes and while passengers walk up to the bus at a stop (p50/p99/max), and
// the trip planner's and the guide's route search over the city's lanes.
#include <benchmark/benchmark.h>

#include "Percentiles.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/BusElementAssistant.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudioOutput.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/store/DataFolder.h"
#include "platform/store/StoreFile.h"
#include "scenes/Autopilot.h"
#include "scenes/SceneKinds.h"
#include "world/map/LaneGraph.h"
#include "world/map/LaneRoute.h"
#include "world/map/MapFile.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kGiveUpSeconds = 300.0;  // game time to wait for the first stop

// Argument 0: frames while driving on from the start; 1: frames from the first door opened at a stop.
void BM_JakartaTripFrame(benchmark::State& state) {
    eng::LogCapture quiet;
    const auto folder = std::filesystem::temp_directory_path() / ("halte-bench-trip-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    eng::DataFolder::SetPath(folder);
    scenes::autopilot = true;
    scenes::RegisterKinds();
    {
        auto engine = std::make_unique<eng::Engine>();
        eng::SceneManager::LoadScene("Essential");
        engine->Advance(20.0);  // the city built and the bus on its way
        if (state.range(0) == 1)
            while (!game::BusElementAssistant::DoorOpen() && eng::Time::timeAsDouble < kGiveUpSeconds) engine->Frame(kFrame);
        if (!game::BusElementAssistant::_Instance) state.SkipWithError("Essential has no bus");
        std::vector<double> micros;
        micros.reserve(1 << 20);
        for (auto _ : state) {
            const auto began = std::chrono::steady_clock::now();
            engine->Frame(kFrame);
            micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began).count());
            if (micros.size() % 60 == 0) eng::Audio::Sink()->Clear();
        }
        bench::ReportPercentiles(state, "us", micros);
        engine.reset();
        eng::StoreFile::CloseDefault();
    }
    scenes::autopilot = false;
    eng::DataFolder::SetPath({});
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_JakartaTripFrame)->Arg(0)->Arg(1)->Iterations(600)->Unit(benchmark::kMicrosecond);

// From Kampung Rambutan's start across the city to Jalan Gunung Sahari along the lanes: the guide
// searches a way like this four times a second.
void BM_LaneRouteAcrossJakarta(benchmark::State& state) {
    eng::LogCapture quiet;
    const auto file = game::map::MapFile::Shared(game::map::MapFile::PathOf("Jakarta"));
    game::map::LaneRoute route(file->lanes);
    const int32_t from = route.Nearest({250.0f, 0.0f, -995.0f}, {1.0f, 0.0f, 0.0f});
    const int32_t to = route.Nearest({852.0f, 0.0f, 1005.0f}, {1.0f, 0.0f, 0.0f});
    std::vector<int32_t> path;
    std::vector<double> micros;
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(route.Path(from, to, path));
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began).count());
    }
    state.counters["points"] = double(path.size());
    bench::ReportPercentiles(state, "us", micros);
}
BENCHMARK(BM_LaneRouteAcrossJakarta)->Unit(benchmark::kMicrosecond);

}  // namespace
