// Per-frame costs of the drawing model: particle simulation, animation
// controllers, camera projection and walking the renderer lists.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace {

// Times one simulation step of a single system whose particle count has settled; the argument sets
// that count.
void BM_ParticleSimulate(benchmark::State& state) {
    eng::LogCapture quiet;
    auto engine = std::make_unique<eng::Engine>();
    auto& ps = eng::GameObject::Create("rain").AddComponent<eng::ParticleSystem>();
    const int alive = static_cast<int>(state.range(0));
    ps.maxParticles = alive;
    ps.startLifetime = 1.0f;
    // Rate times lifetime gives the level the count settles at: with 500, 500 a second for 1
    // second each is 500 alive. Changing the lifetime alone would make the divisor used for
    // ns_per_particle wrong.
    ps.emissionRate = static_cast<float>(alive);  // steady state: `alive` particles
    ps.gravityModifier = 1.0f;
    // 120 steps of 1/60 s are 2 seconds, twice the lifetime, so the filling-up phase stays out of
    // the timed loop.
    for (int i = 0; i < 120; ++i) ps.Simulate(1.0f / 60.0f);
    for (auto _ : state) ps.Simulate(1.0f / 60.0f);
    // kIsRate divides the particle steps by the elapsed time and kInvert flips that into seconds
    // per particle: 1,000 iterations of 500 particles in 5 ms give 10 ns.
    state.counters["ns_per_particle"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * alive, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ParticleSimulate)->Arg(500)->Arg(5000);

void BM_AnimatorStep(benchmark::State& state) {
    eng::LogCapture quiet;
    auto engine = std::make_unique<eng::Engine>();
    const int count = static_cast<int>(state.range(0));
    std::vector<eng::Animator*> anims;
    for (int i = 0; i < count; ++i) {
        auto& a = eng::GameObject::Create("figure").AddComponent<eng::Animator>();
        a.AddParameter("speed", eng::AnimatorParameterType::Float);
        a.AddParameter("BoolOn", eng::AnimatorParameterType::Bool);
        a.AddState("Idle", 2.0f, true);
        a.AddState("Walk", 1.0f, true).speedParameter = "speed";
        // The two transitions test the same bool with opposite conditions, so flipping BoolOn is
        // enough to send a figure back and forth.
        a.AddTransition({"Idle", "Walk", {{"BoolOn", eng::AnimatorConditionMode::If, 0}}, 0.2f, false, 1.0f});
        a.AddTransition({"Walk", "Idle", {{"BoolOn", eng::AnimatorConditionMode::IfNot, 0}}, 0.2f, false, 1.0f});
        // The empty callback keeps handler work out of the measured time.
        a.AddEvent("Walk", 0.5f, [] {});
        a.SetFloat("speed", 1.0f);
        anims.push_back(&a);
    }
    int frame = 0;
    for (auto _ : state) {
        // Integer division makes the bool flip every 30 frames: true for frames 1 to 29, false for
        // 30 to 59, true again from 60. The timed steps thus include state changes as well as
        // steady playback.
        bool on = (++frame / 30) % 2 == 0;
        for (eng::Animator* a : anims) {
            a->SetBool("BoolOn", on);
            a->Step(1.0f / 60.0f);
        }
    }
    state.counters["ns_per_animator"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimatorStep)->Arg(200);

void BM_WorldToScreenPoint(benchmark::State& state) {
    eng::LogCapture quiet;
    auto engine = std::make_unique<eng::Engine>();
    auto& cam = eng::GameObject::Create("cam").AddComponent<eng::Camera>();
    cam.transform().SetPosition({1, 2, -5});
    eng::Vector3 p{0, 0, 10};
    for (auto _ : state) {
        // Moving the point gives each projection a new input, and DoNotOptimize keeps the unused
        // result from being dropped.
        p.x += 0.001f;
        benchmark::DoNotOptimize(cam.WorldToScreenPoint(p));
    }
}
BENCHMARK(BM_WorldToScreenPoint);

// What the renderer does first each frame: walk the enabled renderers and read their materials.
void BM_WalkMeshRenderers(benchmark::State& state) {
    eng::LogCapture quiet;
    auto engine = std::make_unique<eng::Engine>();
    auto mat = eng::Material::Create("sky");
    mat->SetFloat("_AtmosphereThickness", 1.0f);
    mat->SetFloat("_Blend", 0.5f);
    // All renderers share this one mesh and the one material, so the loop measures the walk and
    // the lookups, not reads spread over many materials.
    auto box = eng::Mesh::Box();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto& r = eng::GameObject::Create("r").AddComponent<eng::MeshRenderer>();
        r.mesh = box;
        r.SetSharedMaterial(mat);
    }
    for (auto _ : state) {
        float sum = 0;
        for (const eng::MeshRenderer* r : eng::MeshRenderer::all())
            sum += r->sharedMaterial()->GetFloat("_Blend") + static_cast<float>(r->drawnMesh()->vertexCount());
        // The sum exists only to keep the reads alive; without this the compiler could discard the
        // loop's work.
        benchmark::DoNotOptimize(sum);
    }
    state.counters["ns_per_renderer"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WalkMeshRenderers)->Arg(2000);

}  // namespace
