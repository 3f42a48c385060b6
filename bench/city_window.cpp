// The city preview and Jakarta in the game's window (1280 x 720; run under Xvfb, where GL
// is the software renderer): frames per second at street level, the bus
// standing on a street with the follow camera behind it, and the draw calls
// and meshes a frame takes. Set LP_NUM_THREADS to limit the renderer's threads.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "BenchWindow.h"
#include "Percentiles.h"
#include "platform/desktop/DesktopApp.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"

namespace {

constexpr int kWarmFrames = 120;  // the staged build finishes and the camera settles

// Loads `scene`, lets it settle, then times frames of the follow camera at street level.
void StreetLevelFrames(benchmark::State& state, const char* scene) {
    eng::Engine engine;
    eng::DesktopApp app(engine);
    if (!bench::OpenBenchWindow(state, app)) return;
    eng::SceneManager::LoadScene(scene);
    for (int i = 0; i < kWarmFrames; ++i) app.RunFrame(1.0f / 60.0f);
    std::vector<double> millis;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        app.RunFrame(1.0f / 60.0f);
        millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = double(app.renderStats().drawCalls);
    state.counters["meshes_drawn"] = double(app.renderStats().instances);
    bench::ReportPercentiles(state, "frame_ms", millis);
}

void BM_CityPreviewStreetLevel(benchmark::State& state) { StreetLevelFrames(state, "CityPreview"); }
BENCHMARK(BM_CityPreviewStreetLevel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

// Jakarta from its map file, as `make play` opens it: the bus at the start point.
void BM_JakartaStreetLevel(benchmark::State& state) { StreetLevelFrames(state, "Essential"); }
BENCHMARK(BM_JakartaStreetLevel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

}  // namespace
