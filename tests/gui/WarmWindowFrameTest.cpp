// A warm frame in the window allocates nothing: drawing the Showroom (meshes,
// sky, particles, lines, projectors, widgets with markup) and feeding input.
// This program counts every operator new.
#include <gtest/gtest.h>


#include "gui/XvfbServer.h"
#include "platform/desktop/DesktopApp.h"
#include "platform/desktop/InputFeeder.h"
#include "platform/engine/SceneManager.h"
#include "support/EngineFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/StaticBatcher.h"
#include "support/CountingAllocator.h"

namespace {

class WarmWindowFrameTest : public test::EngineTest {
protected:
    ~WarmWindowFrameTest() override { eng::RenderSettings::Reset(); }
};

TEST_F(WarmWindowFrameTest, ShowroomFramesAllocateNothingOnceWarm) {
    if (!test::XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed; the window cannot be tested here";
    test::XvfbServer x;
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    setenv("DISPLAY", x.display().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        eng::DesktopApp app(*engine);
        eng::DesktopOptions options;
        options.vsync = false;
        options.width = 320;  // a small window: the test is about allocations, not pixels
        options.height = 180;
        ASSERT_TRUE(app.Open(options));
        ASSERT_TRUE(eng::SceneManager::LoadScene("Showroom"));
        // A drag across the lot each frame: the game's camera press, never a widget's.
        auto frame = [&](int i) {
            eng::InputFeeder& in = app.input();
            in.MouseMove(float(300 + i % 200), 400.0f);
            if (i % 30 == 0) in.MouseButton(0, true, 300.0f, 400.0f);
            if (i % 30 == 15) in.MouseButton(0, false, 400.0f, 400.0f);
            if (i % 40 == 0) in.Key(eng::KeyCode::W, true);
            if (i % 40 == 20) in.Key(eng::KeyCode::W, false);
            app.RunFrame(1.0f / 60.0f);
        };
        // Long enough for the smoke to reach its steady count and every door to swing.
        for (int i = 0; i < 200; ++i) frame(i);
        const long before = g_allocations.load();
        for (int i = 0; i < 60; ++i) frame(i);
        EXPECT_EQ(g_allocations.load() - before, 0) << "allocations in 60 warm frames";
        EXPECT_GT(app.renderStats().instances, 10);
        EXPECT_GT(app.renderStats().sprites, 0);
    }
    unsetenv("DISPLAY");
}

// A street into haze: a merged chunk big enough to be drawn in pieces with
// hand-overs to the rasteriser, instanced boxes near and far (the far ones
// past the haze, left out) and a camera driving down it, so the draw order
// changes from frame to frame.
TEST_F(WarmWindowFrameTest, HazyStreetFramesAllocateNothingOnceWarm) {
    if (!test::XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed; the window cannot be tested here";
    test::XvfbServer x;
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    setenv("DISPLAY", x.display().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        eng::DesktopApp app(*engine);
        eng::DesktopOptions options;
        options.vsync = false;
        options.width = 320;
        options.height = 180;
        ASSERT_TRUE(app.Open(options));
        eng::RenderSettings::fog = true;
        eng::RenderSettings::fogMode = eng::FogMode::Linear;
        eng::RenderSettings::fogStartDistance = 20.0f;
        eng::RenderSettings::fogEndDistance = 120.0f;
        auto& cam = eng::GameObject::Create("Main Camera");
        auto& camera = cam.AddComponent<eng::Camera>();
        camera.clearFlags = eng::CameraClearFlags::SolidColor;
        eng::RenderSettings::fogColor = camera.backgroundColor;
        auto& sun = eng::GameObject::Create("Sun");
        sun.transform().SetEulerAngles({50.0f, 30.0f, 0.0f});
        sun.AddComponent<eng::Light>().type = eng::LightType::Directional;
        auto box = eng::Mesh::Box({2.0f, 6.0f, 2.0f});
        auto wall = eng::Material::Create("Wall");
        auto& chunk = eng::GameObject::Create("Chunk");
        for (int i = 0; i < 2000; ++i) {  // 24,000 triangles once merged
            auto& o = eng::GameObject::Create("House", &chunk.transform());
            o.transform().SetPosition({(i % 2 == 0 ? -8.0f : 8.0f) - float(i % 7), 3.0f, float(i / 2) * 0.25f});
            auto& r = o.AddComponent<eng::MeshRenderer>();
            r.mesh = box;
            r.SetSharedMaterial(wall);
            r.isStatic = true;
        }
        ASSERT_EQ(eng::StaticBatcher::Combine(chunk).batches.size(), 1u);
        auto post = eng::Mesh::Box({0.3f, 4.0f, 0.3f});
        auto steel = eng::Material::Create("Steel");
        for (int i = 0; i < 100; ++i) {
            auto& o = eng::GameObject::Create("Post");
            o.transform().SetPosition({4.0f, 2.0f, float(i) * 6.0f});
            auto& r = o.AddComponent<eng::MeshRenderer>();
            r.mesh = post;
            r.SetSharedMaterial(steel);
        }
        auto frame = [&](int i) {
            cam.transform().SetPosition({0.0f, 2.5f, float(i % 120)});
            cam.transform().LookAt(eng::Vector3(0.0f, 2.0f, float(i % 120) + 50.0f));
            app.RunFrame(1.0f / 60.0f);
        };
        for (int i = 0; i < 150; ++i) frame(i);
        const long before = g_allocations.load();
        for (int i = 0; i < 60; ++i) frame(i);
        EXPECT_EQ(g_allocations.load() - before, 0) << "allocations in 60 warm frames";
        EXPECT_GT(app.renderStats().flushes, 0);
        EXPECT_GT(app.renderStats().hiddenByFog, 0);
    }
    unsetenv("DISPLAY");
}

}  // namespace
