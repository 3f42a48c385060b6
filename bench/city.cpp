// Building the city's ground: a made-up city of about five square kilometres
// (a 20 x 20 grid of blocks of every kind with arterials and a flyover),
// staged piece by piece as a scene load runs it. Reports the whole build and
// each piece's time alone and with the engine frame it runs in (p50/p99/max:
// the longest is the longest frame the build adds), then what a street-level camera in the built city sees.
#include <benchmark/benchmark.h>

#include "Percentiles.h"

#include <chrono>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RendererIndex.h"
#include "world/city/CityGeometry.h"
#include "world/city/SyntheticCity.h"
#include "world/map/CityMap.h"

namespace {

using Clock = std::chrono::steady_clock;

game::city::SyntheticCityShape BigCity() {
    game::city::SyntheticCityShape shape;
    shape.columns = 20;
    shape.rows = 20;
    return shape;
}

// Argument: blocks across (the city preview is 4, the big city 20).
void BM_BuildSyntheticCity(benchmark::State& state) {
    eng::LogCapture quiet;
    game::city::SyntheticCityShape shape = BigCity();
    shape.columns = int32_t(state.range(0));
    shape.rows = shape.columns == 4 ? 3 : shape.columns;
    const game::map::CityMap city = game::city::MakeSyntheticCity(shape);
    std::vector<double> pieceMillis, frameMillis;
    double totalMillis = 0.0;
    game::city::CityGeometry::Stats stats;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<eng::Engine>();
        eng::GameObject& root = eng::GameObject::Create("City");
        state.ResumeTiming();
        game::city::CityGeometry geometry(city, root);
        const auto start = Clock::now();
        for (bool more = true; more;) {
            const auto t0 = Clock::now();
            more = geometry.BuildNext();
            const auto t1 = Clock::now();
            // The frame the piece runs in: new colliders join the physics world, renderers the index.
            engine->Frame(1.0f / 60.0f);
            pieceMillis.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            frameMillis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
        totalMillis = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        stats = geometry.stats();
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["total_ms"] = totalMillis;
    state.counters["pieces"] = double(stats.pieces);
    state.counters["chunks"] = double(stats.chunks);
    state.counters["renderers"] = double(stats.renderers);
    state.counters["triangles"] = double(stats.triangles);
    state.counters["flat_tris"] = double(stats.flatTriangles);
    state.counters["standing_tris"] = double(stats.standingTriangles);
    state.counters["detail_tris"] = double(stats.detailTriangles);
    state.counters["solid_tris"] = double(stats.solidTriangles);
    state.counters["plants"] = double(stats.plants);
    bench::ReportPercentiles(state, "piece_ms", pieceMillis);
    bench::ReportPercentiles(state, "frame_ms", frameMillis);
}
BENCHMARK(BM_BuildSyntheticCity)->Unit(benchmark::kMillisecond)->Iterations(2)->Arg(4)->Arg(20);

// Culling the built city from a driver's eye in its middle: what a frame's draw list holds.
void BM_CullBuiltCityAtStreetLevel(benchmark::State& state) {
    eng::LogCapture quiet;
    auto engine = std::make_unique<eng::Engine>();
    const game::map::CityMap city = game::city::MakeSyntheticCity(BigCity());
    eng::GameObject& root = eng::GameObject::Create("City");
    game::city::CityGeometry geometry(city, root);
    while (geometry.BuildNext()) {}
    auto& cam = eng::GameObject::Create("Main Camera");
    const float middle = 10.0f * 110.0f;
    cam.transform().SetPosition({middle + 30.0f, 3.0f, middle + 2.0f});
    cam.transform().LookAt(cam.transform().position() + eng::Vector3(1.0f, -0.05f, 0.1f));
    auto& camera = cam.AddComponent<eng::Camera>();
    camera.farClipPlane = 900.0f;
    camera.layerCullDistances[size_t(game::city::CityGeometry::kDetailLayer)] = 320.0f;
    engine->Frame(1.0f / 60.0f);
    eng::RendererIndex& index = eng::RendererIndex::Get();
    const eng::CullView view = eng::CullView::Of(camera);
    std::vector<uint32_t> seen;
    std::vector<double> micros;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        seen.clear();
        index.Cull(view, seen);
        benchmark::DoNotOptimize(seen.data());
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    state.counters["renderers"] = double(index.size());
    state.counters["in_view"] = double(seen.size());
    bench::ReportPercentiles(state, "us", micros);
}
BENCHMARK(BM_CullBuiltCityAtStreetLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
