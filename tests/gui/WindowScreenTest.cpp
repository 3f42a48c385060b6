// The window tells the engine what screen it is: its size, a density and a
// landscape or portrait orientation from its shape; and the loop ends after
// the frame under way when a stop is requested (how a stop signal ends a
// windowed run).
#include <gtest/gtest.h>

#include <cmath>

#include "gui/XvfbServer.h"
#include "platform/desktop/DesktopApp.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Screen.h"
#include "support/EngineFixture.h"

namespace {

class WindowScreenTest : public test::EngineTest {
protected:
    void SetUp() override {
        if (!test::XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed; the window cannot be tested here";
        ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
        setenv("DISPLAY", x.display().c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override { unsetenv("DISPLAY"); }
    test::XvfbServer x;
};

TEST_F(WindowScreenTest, AWideWindowIsLandscapeATallOnePortraitBothWithADensity) {
    struct Case {
        int width, height;
        eng::ScreenOrientation orientation;
    } cases[] = {{640, 360, eng::ScreenOrientation::LandscapeLeft}, {360, 640, eng::ScreenOrientation::Portrait}};
    for (const auto& c : cases) {
        eng::Screen::dpi = 0.0f;
        eng::DesktopApp app(*engine);
        eng::DesktopOptions options;
        options.width = c.width;
        options.height = c.height;
        options.vsync = false;
        ASSERT_TRUE(app.Open(options));
        EXPECT_EQ(eng::Screen::width, c.width);
        EXPECT_EQ(eng::Screen::height, c.height);
        EXPECT_EQ(eng::Screen::orientation, c.orientation) << c.width << "x" << c.height;
        EXPECT_TRUE(std::isfinite(eng::Screen::dpi) && eng::Screen::dpi > 0.0f) << eng::Screen::dpi;
    }
}

TEST_F(WindowScreenTest, AStopRequestEndsTheRunAfterTheFrameUnderWay) {
    eng::DesktopApp app(*engine);
    eng::DesktopOptions options;
    options.width = 320;
    options.height = 180;
    options.vsync = false;
    int asked = 0;
    options.stopRequested = [&] { return ++asked >= 3; };
    ASSERT_TRUE(app.Open(options));
    ASSERT_TRUE(eng::SceneManager::LoadScene("Showroom"));
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(app.framesDrawn(), 3);
}

}  // namespace
