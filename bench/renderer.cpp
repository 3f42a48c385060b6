// Frames per second of the desktop renderer in a real window (run it with a
// display, e.g. under Xvfb: DISPLAY=:99 build/bench/bench_renderer). Each
// iteration is one whole engine frame: update, draw, widgets, swap.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>
#include <memory>

#include "BenchWindow.h"
#include "BoxField.h"
#include "Percentiles.h"
#include "StreetScene.h"
#include "platform/desktop/DesktopApp.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace {

eng::SceneRegistration boxField("BoxField", &bench::BuildBoxField);
eng::SceneRegistration mergedBoxField("MergedBoxField", &bench::BuildMergedBoxField);
eng::SceneRegistration street("Street", &bench::BuildStreetScene);
eng::SceneRegistration hazyStreet("HazyStreet", &bench::BuildHazyStreetScene);
eng::SceneRegistration streetBack("StreetBack", &bench::BuildStreetBackScene);

// Only a cleared screen: the cost of the window, the widget pass and the swap.
void BuildEmpty(eng::Scene&) {
    eng::GameObject& cam = eng::GameObject::Create("Main Camera");
    cam.AddComponent<eng::Camera>().clearFlags = eng::CameraClearFlags::SolidColor;
}
eng::SceneRegistration empty("Empty", &BuildEmpty);

void Frames(benchmark::State& state, const char* scene) {
    eng::Engine engine;
    eng::DesktopApp app(engine);
    if (!bench::OpenBenchWindow(state, app)) return;
    eng::SceneManager::LoadScene(scene);
    for (int i = 0; i < 10; ++i) app.RunFrame(1.0f / 60.0f);
    std::vector<double> millis;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        app.RunFrame(1.0f / 60.0f);
        millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    bench::ReportPercentiles(state, "ms", millis);
    state.SetItemsProcessed(state.iterations());
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = app.renderStats().drawCalls;
    state.counters["meshes"] = app.renderStats().instances;
    state.counters["triangles"] = double(app.renderStats().triangles);
}

void BM_ShowroomFrame(benchmark::State& state) { Frames(state, "Showroom"); }
void BM_FiveThousandBoxesFrame(benchmark::State& state) { Frames(state, "BoxField"); }
void BM_FiveThousandMergedBoxesFrame(benchmark::State& state) { Frames(state, "MergedBoxField"); }
void BM_EmptyFrame(benchmark::State& state) { Frames(state, "Empty"); }
// The city at street level: a kilometre of merged blocks, trees and lamps, seen from the driver's seat.
void BM_StreetFrame(benchmark::State& state) { Frames(state, "Street"); }
void BM_HazyStreetFrame(benchmark::State& state) { Frames(state, "HazyStreet"); }
void BM_StreetBackFrame(benchmark::State& state) { Frames(state, "StreetBack"); }

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShowroomFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FiveThousandBoxesFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FiveThousandMergedBoxesFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StreetFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HazyStreetFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StreetBackFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
