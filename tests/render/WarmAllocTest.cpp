// Warm frames of the drawing model must not allocate: this program counts every operator new.

#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/LODGroup.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/VisibilityListener.h"
#include "support/EngineFixture.h"

#include "support/CountingAllocator.h"

namespace {

// What a bus effect does each frame: a drifting line, particles read and written back.
struct Effects : eng::Component {
    // The test sets both pointers before the first frame; Update uses them unchecked.
    eng::LineRenderer* line = nullptr;
    eng::ParticleSystem* strobe = nullptr;
    // Sized once for the six strobe particles, so Update can reuse it every frame without growing
    // it.
    std::vector<eng::Particle> buffer = std::vector<eng::Particle>(6);
    float t = 0;
    void Update() override {
        t += eng::Time::deltaTime;
        for (int i = 0; i < line->positionCount(); ++i) line->SetPosition(i, {0, t * i, 0});
        int n = strobe->GetParticles(buffer);
        // With six particles the largest alpha is 5 * 40 = 200, which fits a byte.
        for (int i = 0; i < n; ++i) buffer[i].startColor.a = static_cast<uint8_t>(i * 40);
        strobe->SetParticles(buffer, n);
    }
};

// Counts what its renderer reports.
struct Sighting : eng::Component, eng::VisibilityListener {
    int seen = 0, lost = 0;
    void OnBecameVisible() override { ++seen; }
    void OnBecameInvisible() override { ++lost; }
};

class WarmAlloc : public test::EngineTest {};

TEST_F(WarmAlloc, ParticlesAnimatorsLinesAndCamerasAllocateNothing) {
    auto& o = eng::GameObject::Create("bus");
    // Camera::main() is called in the measured loop, and this object carries the camera added
    // further down.
    o.tag = "MainCamera";
    auto& rain = o.AddComponent<eng::ParticleSystem>();
    // 500 a second living half a second settles near 250 particles, under the cap of 400 and well
    // over the 100 checked at the end.
    rain.emissionRate = 500;
    rain.startLifetime = 0.5f;
    rain.maxParticles = 400;
    auto& strobeObj = eng::GameObject::Create("strobe");
    auto& strobe = strobeObj.AddComponent<eng::ParticleSystem>();
    // Emits nothing itself, so its particles are the six handed over by SetParticles.
    strobe.emissionRate = 0;
    strobe.SetParticles(std::vector<eng::Particle>(6));
    auto& line = o.AddComponent<eng::LineRenderer>();
    line.SetPositionCount(10);
    auto& fx = o.AddComponent<Effects>();
    fx.line = &line;
    fx.strobe = &strobe;

    auto& anim = o.AddComponent<eng::Animator>();
    anim.AddParameter("BoolOn", eng::AnimatorParameterType::Bool);
    anim.AddParameter("speed", eng::AnimatorParameterType::Float);
    anim.AddState("Off", 1.0f, true);
    anim.AddState("Wipe", 0.7f, true).speedParameter = "speed";
    // Setting BoolOn leads from Off to Wipe and clearing it leads back, so the loop can drive the
    // animator both ways.
    anim.AddTransition({"Off", "Wipe", {{"BoolOn", eng::AnimatorConditionMode::If, 0}}, 0.2f, false, 1.0f});
    anim.AddTransition({"Wipe", "Off", {{"BoolOn", eng::AnimatorConditionMode::IfNot, 0}}, 0.2f, true, 1.0f});
    int sweeps = 0;
    anim.AddEvent("Wipe", 0.5f, [&sweeps] { ++sweeps; });
    auto& cam = o.AddComponent<eng::Camera>();

    Advance(2.0);  // warm: buffers at their high-water mark
    long before = g_allocations.load();
    float sink = 0;
    for (int i = 0; i < 240; ++i) {
        // On for frames 0 to 59 and 120 to 179, off for the rest, so both transitions fall inside
        // the measured frames.
        anim.SetBool("BoolOn", (i / 60) % 2 == 0);
        anim.SetFloat("speed", i % 2 ? 1.0f : 1.5f);
        Frame();
        // The results are summed and checked later, so the calls cannot be dropped as unused.
        sink += eng::Camera::main()->WorldToScreenPoint({0, 0, 10}).x;
        sink += static_cast<float>(eng::MeshRenderer::all().size() + eng::ParticleSystem::all().size());
    }
    // The counter is read before the checks below, whose own messages could allocate.
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_GT(rain.particleCount(), 100);
    // Together with the particle count this shows that the effects really ran; an idle scene would
    // pass the allocation check for nothing.
    EXPECT_GT(sweeps, 0);
    EXPECT_GT(sink, 0.0f);
    (void)cam;
}

}  // namespace

namespace {

// The renderer index's frame: moving renderers followed, static ones culled in
// their grid, renderers passing in and out of view, detail levels switching.
TEST_F(WarmAlloc, CullingVisibilityAndDetailLevelsAllocateNothing) {
    auto& camObj = eng::GameObject::Create("cam");
    camObj.transform().SetPosition({0, 2, -20});
    camObj.AddComponent<eng::Camera>().farClipPlane = 200.0f;
    auto box = eng::Mesh::Box();
    auto coarse = eng::Mesh::Box({1.0f, 1.0f, 1.0f});
    std::vector<eng::GameObject*> movers;
    std::vector<Sighting*> sightings;
    for (int i = 0; i < 200; ++i) {
        auto& o = eng::GameObject::Create("thing");
        // Twenty columns and ten rows, five units apart: thing 37 is in column 17, row 1, at x =
        // 35, z = 5. The division i / 20 must stay in integers to give the row.
        o.transform().SetPosition({float(i % 20) * 5.0f - 50.0f, 0.5f, float(i / 20) * 5.0f});
        sightings.push_back(&o.AddComponent<Sighting>());
        auto& r = o.AddComponent<eng::MeshRenderer>();
        r.mesh = box;
        // Even things are static and odd ones move, a hundred of each. Every fourth thing, always
        // a mover, also gets detail levels.
        r.isStatic = i % 2 == 0;
        if (i % 2) movers.push_back(&o);
        if (i % 4 == 1) o.AddComponent<eng::LODGroup>().levels = {{25.0f, box}, {120.0f, coarse}};
    }
    // Moving things sweep sideways through the view and back.
    auto step = [&](int frame) {
        // A triangle wave with a period of 120 frames: 0 at frame 0, 30 at frame 30, 60 at frame
        // 60 and 30 again at frame 90. With the factor 4 below, x runs from -120 to 120 and back.
        const float swing = float(frame % 120) < 60.0f ? float(frame % 60) : float(60 - frame % 60);
        for (size_t k = 0; k < movers.size(); ++k)
            movers[k]->transform().SetPosition({swing * 4.0f - 120.0f + float(k % 10) * 3.0f, 0.5f, float(k)});
        Frame();
    };
    // Warm-up of two whole periods. The measured loop starts again from frame 0 and repeats the
    // same positions, so buffers have already met their largest load.
    for (int i = 0; i < 240; ++i) step(i);
    auto sum = [&] {
        int n = 0;
        for (const Sighting* s : sightings) n += s->seen + s->lost;
        return n;
    };
    const int changesBefore = sum();
    const long before = g_allocations.load();
    for (int i = 0; i < 240; ++i) step(i);
    const int changes = sum() - changesBefore;
    EXPECT_EQ(g_allocations.load() - before, 0);
    // Neither the camera nor the static things move, so changes come from the hundred movers, more
    // than two each on average. Without this check, a scene where nothing switched would also
    // allocate nothing.
    EXPECT_GT(changes, 200) << "the movers should come into view and leave it again and again";
}

}  // namespace
