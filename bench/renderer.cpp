// Frames per second of the desktop renderer in a real window (run it with a
// display, e.g. under Xvfb: DISPLAY=:99 build/bench/bench_renderer). Each
// iteration is one whole engine frame: update, draw, widgets, swap.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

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

constexpr int kBoxes = 5000;

// A grid of lit boxes in four colours, all in view of one camera.
void BuildBoxField(eng::Scene&) {
    eng::GameObject& cam = eng::GameObject::Create("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().SetPosition({0.0f, 70.0f, -60.0f});
    cam.transform().LookAt(eng::Vector3(0.0f, 0.0f, 40.0f));
    cam.AddComponent<eng::Camera>().farClipPlane = 500.0f;
    eng::GameObject& sun = eng::GameObject::Create("Sun");
    sun.transform().SetEulerAngles({50.0f, 30.0f, 0.0f});
    auto& light = sun.AddComponent<eng::Light>();
    light.type = eng::LightType::Directional;
    auto box = eng::Mesh::Box();
    std::shared_ptr<eng::Material> colours[4];
    for (int i = 0; i < 4; ++i) {
        colours[i] = eng::Material::Create("Box", eng::ShaderKind::Lit);
        colours[i]->color = eng::Color(0.3f + 0.2f * float(i), 0.8f - 0.15f * float(i), 0.5f, 1.0f);
    }
    for (int i = 0; i < kBoxes; ++i) {
        eng::GameObject& o = eng::GameObject::Create("Box");
        o.transform().SetPosition({-125.0f + 2.5f * float(i % 100), 0.5f, 2.5f * float(i / 100)});
        auto& r = o.AddComponent<eng::MeshRenderer>();
        r.mesh = box;
        r.SetSharedMaterial(colours[i % 4]);
    }
}

eng::SceneRegistration boxField("BoxField", &BuildBoxField);

// Only a cleared screen: the cost of the window, the widget pass and the swap.
void BuildEmpty(eng::Scene&) {
    eng::GameObject& cam = eng::GameObject::Create("Main Camera");
    cam.AddComponent<eng::Camera>().clearFlags = eng::CameraClearFlags::SolidColor;
}
eng::SceneRegistration empty("Empty", &BuildEmpty);

void Frames(benchmark::State& state, const char* scene) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under Xvfb with DISPLAY set");
        return;
    }
    eng::Engine engine;
    eng::DesktopApp app(engine);
    eng::DesktopOptions options;
    options.vsync = false;
    if (!app.Open(options)) {
        state.SkipWithError("the window could not be opened");
        return;
    }
    eng::SceneManager::LoadScene(scene);
    for (int i = 0; i < 10; ++i) app.RunFrame(1.0f / 60.0f);
    for (auto _ : state) app.RunFrame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations());
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = app.renderStats().drawCalls;
    state.counters["meshes"] = app.renderStats().instances;
}

void BM_ShowroomFrame(benchmark::State& state) { Frames(state, "Showroom"); }
void BM_FiveThousandBoxesFrame(benchmark::State& state) { Frames(state, "BoxField"); }
void BM_EmptyFrame(benchmark::State& state) { Frames(state, "Empty"); }

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShowroomFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FiveThousandBoxesFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
