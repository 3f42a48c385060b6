// A warm frame in the window allocates nothing: drawing the Showroom (meshes,
// sky, particles, lines, projectors, widgets with markup) and feeding input.
// This program counts every operator new.
#include <gtest/gtest.h>


#include "gui/XvfbServer.h"
#include "platform/desktop/DesktopApp.h"
#include "platform/desktop/InputFeeder.h"
#include "platform/engine/SceneManager.h"
#include "support/EngineFixture.h"

#include "support/CountingAllocator.h"

namespace {

class WarmWindowFrameTest : public test::EngineTest {};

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

}  // namespace
