// Jakarta in the game's window (1280 x 720; run under Xvfb, where GL is the
// software renderer) at high quality with the built-in driver on its lap,
// once the city's spawning has filled the cap of 20 cars round the bus: the
// frames a second and the frame times with the traffic in view.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include <unistd.h>

#include "BenchWindow.h"
#include "Percentiles.h"
#include "core/EasySaveManager.h"
#include "platform/desktop/DesktopApp.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/store/DataFolder.h"
#include "platform/store/StoreFile.h"
#include "scenes/Autopilot.h"
#include "scenes/SceneKinds.h"
#include "scenes/SceneNames.h"
#include "traffic/AIManager.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kMaxWarmFrames = 60 * 120;

void BM_JakartaWindowAtTheTrafficCap(benchmark::State& state) {
    eng::LogCapture quiet;
    const auto dir = std::filesystem::temp_directory_path() / ("halte-bench-traffic-window-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    eng::StoreFile::CloseDefault();
    eng::DataFolder::SetPath(dir);
    scenes::RegisterKinds();
    scenes::autopilot = true;
    game::EasySaveManager::SetQuality(game::EasySaveManager::kQualityHigh);
    {
        eng::Engine engine;
        eng::DesktopApp app(engine);
        if (bench::OpenBenchWindow(state, app)) {
            eng::SceneManager::LoadScene(scenes::kEssentialScene);
            for (int i = 0; i < kMaxWarmFrames; ++i) {
                app.RunFrame(kFrameSeconds);
                const game::AIManager* t = game::AIManager::_Instance.get();
                if (t && t->maxAI > 0 && t->spawnedAI >= t->maxAI) break;
            }
            std::vector<double> millis;
            for (auto _ : state) {
                const auto t0 = std::chrono::steady_clock::now();
                app.RunFrame(kFrameSeconds);
                millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            }
            state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
            state.counters["cars_counted"] = game::AIManager::_Instance ? game::AIManager::_Instance->spawnedAI : 0;
            state.counters["draw_calls"] = double(app.renderStats().drawCalls);
            bench::ReportPercentiles(state, "frame_ms", millis);
        }
    }
    scenes::autopilot = false;
    eng::StoreFile::CloseDefault();
    eng::DataFolder::SetPath({});
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(BM_JakartaWindowAtTheTrafficCap)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);

}  // namespace
