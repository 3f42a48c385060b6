// The cost of the people's poses each drawn frame: a crowd of walking,
// sitting and waving figures posed limb by limb (AnimatorPoses::Update), and
// building the whole model set once at start-up.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "platform/desktop/AnimatorPoses.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/render/Animator.h"
#include "world/models/ModelCatalog.h"
#include "world/models/PersonModel.h"
#include "Percentiles.h"

namespace {

void BM_PoseCrowd(benchmark::State& state) {
    using game::models::PersonKind;
    using game::models::PersonModel;
    eng::LogCapture quiet;
    auto engine = std::make_unique<eng::Engine>();
    const int count = static_cast<int>(state.range(0));
    std::vector<eng::Animator*> crowd;
    for (int i = 0; i < count; ++i) {
        eng::GameObject& f = PersonModel::Get(PersonKind(i % 5), i).Instantiate("Figure");
        f.transform().SetPosition({float(i % 20), 0.0f, float(i / 20)});
        crowd.push_back(&PersonModel::AddAnimator(f, 1.2f));
    }
    engine->Frame(1.0f / 60.0f);
    for (size_t i = 0; i < crowd.size(); ++i) crowd[i]->Play(PersonModel::kStates[i % 7]);
    eng::AnimatorPoses poses;
    std::vector<double> micros;
    micros.reserve(1 << 16);
    for (auto _ : state) {
        for (eng::Animator* a : crowd) a->Step(1.0f / 60.0f);
        const auto start = std::chrono::steady_clock::now();
        poses.Update();
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(poses.empty());
    }
    bench::ReportPercentiles(state, "us", micros);
}
BENCHMARK(BM_PoseCrowd)->Arg(100);

void BM_BuildEveryModel(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(game::models::ModelCatalog::All().size());  // built on the first call
}
BENCHMARK(BM_BuildEveryModel)->Iterations(1);

}  // namespace
