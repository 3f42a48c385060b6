// The renderer index: what each camera sees, headless, and what components
// hear when their renderers come into view or leave it; detail levels swap
// by distance only while in view.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/LODGroup.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RendererIndex.h"
#include "platform/render/Screen.h"
#include "platform/render/VisibilityListener.h"
#include "support/EngineFixture.h"

namespace {

using eng::Vector3;

// Writes down what its object's renderers report.
class Watcher : public eng::Component, public eng::VisibilityListener {
public:
    // Belongs to the fixture, not to the watcher. It must be set before the first frame, since
    // both callbacks use it unchecked; MakeBox does so as soon as the component exists.
    std::vector<std::string>* calls = nullptr;
    void OnBecameVisible() override { calls->push_back(gameObject().name + " visible"); }
    void OnBecameInvisible() override { calls->push_back(gameObject().name + " invisible"); }
};

class RendererIndexTest : public test::EngineTest {
protected:
    RendererIndexTest() {
        // A fixed 16:9 screen, set without opening a window.
        eng::Screen::SetSize(1280, 720);
        box = eng::Mesh::Box();
        material = eng::Material::Create("Box");
    }

    // The position is set before LookAt, because the aim is worked out from where the object
    // stands.
    eng::Camera& MakeCamera(const char* name, Vector3 at, Vector3 lookAt, float far = 100.0f) {
        auto& o = eng::GameObject::Create(name);
        o.transform().SetPosition(at);
        o.transform().LookAt(lookAt);
        auto& c = o.AddComponent<eng::Camera>();
        c.farClipPlane = far;
        return c;
    }
    // The watcher sits on the renderer's own object, so it hears that renderer's changes. Pass
    // watched as false where only culling matters and nobody reads the calls.
    eng::MeshRenderer& MakeBox(const std::string& name, Vector3 at, bool isStatic, bool watched = true) {
        auto& o = eng::GameObject::Create(name);
        o.transform().SetPosition(at);
        if (watched) o.AddComponent<Watcher>().calls = &calls;
        auto& r = o.AddComponent<eng::MeshRenderer>();
        r.isStatic = isStatic;
        r.mesh = box;
        r.SetSharedMaterial(material);
        return r;
    }

    std::shared_ptr<eng::Mesh> box;
    std::shared_ptr<eng::Material> material;
    std::vector<std::string> calls;
};

TEST_F(RendererIndexTest, ComponentsHearTheirRendererEnterAndLeaveTheViewOnce) {
    // Stands at z -10 and looks along +z, so z 0 is in front of it and both z -30 and z -40 are
    // behind.
    MakeCamera("cam", {0, 1, -10}, {0, 1, 0});
    // The same story runs for a moving and a static renderer. The first round's boxes still exist
    // in the second, but "ahead" has been deactivated and "behind" stays out of view, so neither
    // adds a call.
    for (bool isStatic : {false, true}) {
        SCOPED_TRACE(isStatic ? "static" : "moving");
        calls.clear();
        eng::MeshRenderer& ahead = MakeBox("ahead", {0, 1, 0}, isStatic);
        MakeBox("behind", {0, 1, -30}, isStatic);
        Frame();
        // The second frame shows that a renderer staying in view is not reported again.
        Frame();
        EXPECT_EQ(calls, std::vector<std::string>{"ahead visible"});
        EXPECT_TRUE(ahead.isInView());

        // Moved behind the camera: a static one is checked while it is in view, so it is found too.
        ahead.transform().SetPosition({0, 1, -40});
        Frame();
        Frame();
        EXPECT_EQ(calls, (std::vector<std::string>{"ahead visible", "ahead invisible"}));
        EXPECT_FALSE(ahead.isInView());

        // Back in view, then switched off while seen: invisible at the next frame.
        ahead.transform().SetPosition({0, 1, 0});
        Frame();
        // Only the renderer is switched off. Its object and watcher stay active, so there is still
        // someone to hear the call.
        ahead.SetEnabled(false);
        Frame();
        EXPECT_EQ(calls, (std::vector<std::string>{"ahead visible", "ahead invisible", "ahead visible",
                                                   "ahead invisible"}));
        ahead.gameObject().SetActive(false);
    }
}

TEST_F(RendererIndexTest, AnyCameraCountsAndACameraSeesOnlyItsLayersAndDistances) {
    eng::Camera& north = MakeCamera("north", {0, 1, -10}, {0, 1, 0});
    // Stands at z 50 facing away from north's position, so "between" at z 20 is behind it and "far
    // south" is 40 units ahead.
    MakeCamera("south", {0, 1, 50}, {0, 1, 100});
    MakeBox("between", {0, 1, 20}, true);   // ahead of north only
    MakeBox("far south", {0, 1, 90}, true);  // ahead of south only
    eng::MeshRenderer& onLayer = MakeBox("layer 8", {2, 1, 5}, false);
    onLayer.gameObject().layer = 8;
    Frame();
    // Sorted because the order in which different renderers report within a frame is not part of
    // what is checked.
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (std::vector<std::string>{"between visible", "far south visible", "layer 8 visible"}));

    // The box on layer 8 is about 15 units from north (2 across, 15 ahead). A layer distance of 30
    // therefore keeps it and 5 drops it, while 0 sets no limit for the layer and leaves the far
    // plane to decide.
    struct Case {
        const char* what;
        uint32_t mask;
        float layerDistance;
        bool seen;
    } cases[] = {
        {"all layers", 0xFFFFFFFFu, 0.0f, true},
        {"layer 8 masked out", ~(1u << 8), 0.0f, false},
        {"layer 8 drawn to 30 m", 0xFFFFFFFFu, 30.0f, true},
        {"layer 8 drawn to 5 m", 0xFFFFFFFFu, 5.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        north.cullingMask = c.mask;
        north.layerCullDistances[8] = c.layerDistance;
        std::vector<uint32_t> seen;
        // The view is built from the camera's fields at this moment, so the new mask and distance
        // count without another frame. Only north is culled here; south cannot affect the result.
        eng::RendererIndex::Get().Cull(eng::CullView::Of(north), seen);
        const bool found = std::any_of(seen.begin(), seen.end(), [&](uint32_t id) {
            // Cull yields entry ids, and the index turns each one back into its renderer.
            return eng::RendererIndex::Get().entry(id).renderer == &onLayer;
        });
        EXPECT_EQ(found, c.seen);
    }
}

// The grid must find exactly what testing every renderer against the view finds.
TEST_F(RendererIndexTest, CullFindsWhatTestingEachRendererFinds) {
    // A constant seed makes a failure repeatable with the same standard library.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> spread(-600.0f, 600.0f), size(0.2f, 30.0f);
    std::vector<eng::MeshRenderer*> all;
    for (int i = 0; i < 3000; ++i) {
        // Heights are squeezed to within 30 units of zero while x and z reach 600, giving a wide,
        // flat field. Every fifth renderer is moving and the other 2400 are static, so both kinds
        // are compared.
        eng::MeshRenderer& r = MakeBox("r" + std::to_string(i), {spread(rng), spread(rng) * 0.05f, spread(rng)},
                                       i % 5 != 0, false);
        // One random value scales all three axes, which is what allows the check below to read the
        // scale from x alone.
        r.transform().SetLocalScale(Vector3(size(rng)));
        all.push_back(&r);
    }
    const struct {
        Vector3 at, lookAt;
        float far;
    } views[] = {{{0, 2, 0}, {10, 1, 30}, 300.0f}, {{-500, 50, -500}, {0, 0, 0}, 1000.0f}, {{300, 5, 0}, {300, 5, 1}, 50.0f}};
    for (const auto& v : views) {
        eng::Camera& cam = MakeCamera("cam", v.at, v.lookAt, v.far);
        // Lets the index take in the renderers and their transforms before it is queried.
        Frame();
        const eng::CullView view = eng::CullView::Of(cam);
        std::vector<uint32_t> ids;
        eng::RendererIndex::Get().Cull(view, ids);
        std::vector<const eng::MeshRenderer*> found, expected;
        for (uint32_t id : ids) found.push_back(eng::RendererIndex::Get().entry(id).renderer);
        for (const eng::MeshRenderer* r : all) {
            // Radius of a sphere around the scaled box. For a unit cube the half-diagonal is about
            // 0.866, so a scale of 10 gives 8.66. The box is centred on its object, so the
            // object's position serves as the sphere's centre.
            const float radius = glm::length(box->bounds().extents) * r->transform().localScale().x;
            if (!view.volume.Outside(r->transform().position(), radius)) expected.push_back(r);
        }
        // The two lists are gathered in different orders, so they are compared sorted. A renderer
        // returned twice by Cull would still make them differ.
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected);
        // Two empty lists would agree as well, so each view has to contain something.
        EXPECT_FALSE(expected.empty());
        cam.gameObject().SetActive(false);
    }
}

TEST_F(RendererIndexTest, DetailLevelsSwapByDistanceOnlyWhileInView) {
    // The far plane at 500 lies well beyond every distance used here, so a house that vanishes at
    // 150 does so because of its detail levels.
    eng::Camera& cam = MakeCamera("cam", {0, 1, -10}, {0, 1, 0}, 500.0f);
    eng::MeshRenderer& r = MakeBox("house", {0, 1, 0}, true);
    auto fine = eng::Mesh::Sphere(0.5f, 24, 16), coarse = eng::Mesh::Sphere(0.5f, 6, 4);
    auto& lod = r.gameObject().AddComponent<eng::LODGroup>();
    // Each level holds the greatest distance it serves and its mesh, nearest first. At 10 units
    // the fine mesh applies, at 50 the coarse one, and 150 is past both.
    lod.levels = {{20.0f, fine}, {80.0f, coarse}};
    struct Case {
        Vector3 camera;
        Vector3 lookAt;
        int32_t level;
        const eng::Mesh* mesh;
        bool inView;
    } cases[] = {
        {{0, 1, -10}, {0, 1, 0}, 0, fine.get(), true},
        {{0, 1, -50}, {0, 1, 0}, 1, coarse.get(), true},
        {{0, 1, -150}, {0, 1, 0}, 1, coarse.get(), false},  // beyond the last level: not drawn
        {{0, 1, -10}, {0, 1, -100}, 1, coarse.get(), false},  // near but looking away: left as it was
        {{0, 1, -10}, {0, 1, 0}, 0, fine.get(), true},
    };
    // The cases build on one another. The third and fourth expect level 1 only because the second
    // selected it, so their order matters.
    for (const Case& c : cases) {
        cam.transform().SetPosition(c.camera);
        cam.transform().LookAt(c.lookAt);
        // One frame must settle both visibility and level: in the last case the house returns to
        // view and is already back on the fine mesh.
        Frame();
        EXPECT_EQ(lod.currentLevel(), c.level) << "camera at z " << c.camera.z;
        EXPECT_EQ(r.drawnMesh(), c.mesh) << "camera at z " << c.camera.z;
        EXPECT_EQ(r.isInView(), c.inView) << "camera at z " << c.camera.z;
    }
}

TEST_F(RendererIndexTest, ObjectsDestroyedOrDeactivatedWhileSeenAreNotCalled) {
    MakeCamera("cam", {0, 1, -10}, {0, 1, 0});
    eng::MeshRenderer& a = MakeBox("a", {0, 1, 0}, true);
    eng::MeshRenderer& b = MakeBox("b", {1, 1, 0}, false);
    Frame();
    // Drops the "visible" reports from the first frame, leaving only what the removal causes.
    calls.clear();
    eng::Destroy(a.gameObject());
    b.gameObject().SetActive(false);  // its watcher is off as well: nobody to tell
    Frame();
    // A second frame catches a call that arrives late.
    Frame();
    EXPECT_TRUE(calls.empty());
    // Neither the destroyed renderer nor the deactivated one may keep an entry in the index.
    EXPECT_EQ(eng::RendererIndex::Get().size(), 0u);
}

}  // namespace
