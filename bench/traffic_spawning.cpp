// Jakarta headless at high quality with the built-in driver taking the bus
// round its lap: the city's own spawning fills the cap of 20 cars round the
// bus (probes, spawn zones, queues, the crowd area) and the stops their
// waiting passengers. Once the cap is reached, a minute of frames is timed:
// what a frame costs with the bus, the cap of traffic and the crowds, how
// many frames that makes a second, and the peak memory of the whole run.
// Argument 1 gives every car back once the cap is reached and spawns no more:
// the same drive without traffic, to tell the traffic's share of a frame.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <numeric>
#include <vector>

#include "Percentiles.h"
#include "core/BusElementAssistant.h"
#include "core/EasySaveManager.h"
#include "core/PassengerBehaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/DataFolder.h"
#include "platform/store/StoreFile.h"
#include "scenes/Autopilot.h"
#include "scenes/SceneKinds.h"
#include "scenes/SceneNames.h"
#include "traffic/AIManager.h"
#include "traffic/AIWheelDrive.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kMaxWarmFrames = 60 * 180;  // three simulated minutes at most to reach the cap
constexpr int kTimedFrames = 60 * 60;

struct Saves {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("halte-bench-spawning-" + std::to_string(::getpid()));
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

void BM_JakartaAtTheTrafficCap(benchmark::State& state) {
    eng::LogCapture quiet;
    Saves saves;
    scenes::autopilot = true;
    game::EasySaveManager::SetQuality(game::EasySaveManager::kQualityHigh);
    auto engine = std::make_unique<eng::Engine>();
    eng::SceneManager::LoadScene(scenes::kFirstScene);
    int warm = 0;
    for (; warm < kMaxWarmFrames; ++warm) {
        engine->Frame(kFrameSeconds);
        const game::AIManager* traffic = game::AIManager::_Instance.get();
        const auto* bus = game::BusElementAssistant::_Instance.get();
        const auto* body = bus ? bus->GetComponent<eng::Rigidbody>() : nullptr;
        if (traffic && body && !body->isKinematic && traffic->maxAI > 0 && traffic->spawnedAI >= traffic->maxAI) break;
    }
    if (!game::AIManager::_Instance || game::AIManager::_Instance->spawnedAI < game::AIManager::_Instance->maxAI) {
        state.SkipWithError("the traffic cap was not reached");
        return;
    }
    if (state.range(0) == 1) {
        game::AIManager& traffic = *game::AIManager::_Instance;
        traffic.SetEnabled(false);
        traffic.maxAI = 0;
        traffic.Recycle();
    }
    std::vector<double> frameUs;
    frameUs.reserve(kTimedFrames);
    for (auto _ : state) {
        for (int f = 0; f < kTimedFrames; ++f) {
            const auto t0 = Clock::now();
            engine->Frame(kFrameSeconds);
            frameUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        }
    }
    const double meanUs = std::accumulate(frameUs.begin(), frameUs.end(), 0.0) / double(frameUs.size());
    state.counters["warm_s"] = double(warm) * kFrameSeconds;
    state.counters["cars_out"] = double(engine->FindObjectsOfType<game::AIWheelDrive>().size());
    state.counters["cap"] = game::AIManager::_Instance->maxAI;
    state.counters["people_out"] = double(engine->FindObjectsOfType<game::PassengerBehaviour>().size());
    state.counters["frames_per_s"] = 1.0e6 / meanUs;
    bench::ReportPercentiles(state, "frame_us", frameUs);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024.0;
    engine.reset();
    scenes::autopilot = false;
}
BENCHMARK(BM_JakartaAtTheTrafficCap)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
