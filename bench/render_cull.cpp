// What finding the visible renderers costs: one camera over 100,000 static
// renderers (a city's scenery) through the renderer index, and the whole
// per-frame refresh (moving renderers, visibility changes, detail levels).
// Each reports p50/p99/max of single runs beside the mean.
#include <benchmark/benchmark.h>

#include "Percentiles.h"

#include <chrono>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RendererIndex.h"

namespace {

constexpr int kSide = 317;          // 317 x 317 ~ 100,000 renderers
constexpr float kSpacing = 6.0f;   // metres between them: a 1.9 km square
constexpr int kMoving = 200;       // buses and cars among them

struct City {
    std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
    eng::Camera* camera = nullptr;
    std::vector<eng::GameObject*> cars;

    explicit City(int moving) {
        auto box = eng::Mesh::Box({4.0f, 6.0f, 4.0f});
        auto material = eng::Material::Create("Wall");
        for (int i = 0; i < kSide * kSide; ++i) {
            auto& o = eng::GameObject::Create("House");
            o.transform().SetPosition({kSpacing * float(i % kSide), 3.0f, kSpacing * float(i / kSide)});
            auto& r = o.AddComponent<eng::MeshRenderer>();
            r.isStatic = true;
            r.mesh = box;
            r.SetSharedMaterial(material);
        }
        for (int i = 0; i < moving; ++i) {
            auto& o = eng::GameObject::Create("Car");
            o.transform().SetPosition({kSpacing * float(i), 1.0f, 5.0f});
            auto& r = o.AddComponent<eng::MeshRenderer>();
            r.mesh = box;
            r.SetSharedMaterial(material);
            cars.push_back(&o);
        }
        // A driver's view from the middle of the city, 400 m deep.
        auto& cam = eng::GameObject::Create("Main Camera");
        cam.transform().SetPosition({kSpacing * kSide * 0.5f, 2.0f, kSpacing * kSide * 0.5f});
        cam.transform().LookAt(cam.transform().position() + eng::Vector3(0.3f, -0.05f, 1.0f));
        camera = &cam.AddComponent<eng::Camera>();
        camera->farClipPlane = 400.0f;
        engine->Frame(1.0f / 60.0f);  // reads the bounds of every renderer once
    }
};

void BM_CullHundredThousandStatic(benchmark::State& state) {
    eng::LogCapture quiet;
    City city(0);
    eng::RendererIndex& index = eng::RendererIndex::Get();
    const eng::CullView view = eng::CullView::Of(*city.camera);
    std::vector<uint32_t> seen;
    seen.reserve(size_t(kSide) * kSide);
    std::vector<double> micros;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        seen.clear();
        index.Cull(view, seen);
        benchmark::DoNotOptimize(seen.data());
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["renderers"] = double(index.size());
    state.counters["in_view"] = double(seen.size());
    state.counters["cells"] = double(index.cellCount());
    bench::ReportPercentiles(state, "us", micros);
}
BENCHMARK(BM_CullHundredThousandStatic)->Unit(benchmark::kMicrosecond);

// The same city with every other renderer on a layer the camera draws only within
// 150 m (trees, lamps), as the city's detail meshes are.
void BM_CullHundredThousandStaticWithLayerDistances(benchmark::State& state) {
    eng::LogCapture quiet;
    City city(0);
    constexpr int kDetailLayer = 9;
    int i = 0;
    for (eng::MeshRenderer* r : eng::MeshRenderer::all())
        if (i++ % 2) r->gameObject().layer = kDetailLayer;
    city.camera->layerCullDistances[kDetailLayer] = 150.0f;
    eng::RendererIndex& index = eng::RendererIndex::Get();
    const eng::CullView view = eng::CullView::Of(*city.camera);
    std::vector<uint32_t> seen;
    seen.reserve(size_t(kSide) * kSide);
    std::vector<double> micros;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        seen.clear();
        index.Cull(view, seen);
        benchmark::DoNotOptimize(seen.data());
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["renderers"] = double(index.size());
    state.counters["in_view"] = double(seen.size());
    bench::ReportPercentiles(state, "us", micros);
}
BENCHMARK(BM_CullHundredThousandStaticWithLayerDistances)->Unit(benchmark::kMicrosecond);

// The index's work for a frame: moving renderers followed, every camera culled,
// visibility changes found.
void BM_RefreshWithMovingRenderers(benchmark::State& state) {
    eng::LogCapture quiet;
    City city(kMoving);
    eng::RendererIndex& index = eng::RendererIndex::Get();
    std::vector<double> micros;
    float t = 0.0f;
    for (auto _ : state) {
        t += 1.0f / 60.0f;
        for (size_t i = 0; i < city.cars.size(); ++i)
            city.cars[i]->transform().SetPosition({kSpacing * float(i), 1.0f, 5.0f + 10.0f * t});
        const auto t0 = std::chrono::steady_clock::now();
        index.Invalidate();
        index.Refresh();
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["renderers"] = double(index.size());
    bench::ReportPercentiles(state, "us", micros);
}
BENCHMARK(BM_RefreshWithMovingRenderers)->Unit(benchmark::kMicrosecond);

}  // namespace
