// A text placed in the world shows in the window: the Showroom's bay label is
// drawn where the camera projects it, in its colour, and nowhere else.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "gui/XvfbServer.h"
#include "platform/desktop/DesktopApp.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/WorldText.h"
#include "support/EngineFixture.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

class WorldTextScreenshotTest : public test::EngineTest {};

// Pixels of the label's colour in a box of `half` pixels around (cx, cy), picture rows top-down.
int LabelPixels(const uint8_t* rgb, int width, int height, int cx, int cy, int half, const eng::Color& c) {
    int count = 0;
    // The box is clipped to the picture, so a centre near or past an edge reads no memory outside
    // it; a box wholly outside counts 0. The upper bounds are exclusive: a half of 60 covers at
    // most 120 by 120 pixels.
    for (int y = std::max(0, cy - half); y < std::min(height, cy + half); ++y)
        for (int x = std::max(0, cx - half); x < std::min(width, cx + half); ++x) {
            const uint8_t* p = rgb + (size_t(y) * size_t(width) + size_t(x)) * 3;
            // The tolerance lets slightly blended letter pixels count too, with a little more room
            // in blue.
            if (std::abs(p[0] - int(c.r * 255.0f)) < 30 && std::abs(p[1] - int(c.g * 255.0f)) < 30 &&
                std::abs(p[2] - int(c.b * 255.0f)) < 40)
                ++count;
        }
    return count;
}

TEST_F(WorldTextScreenshotTest, TheBayLabelShowsOverTheBus) {
    if (!test::XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed; the window cannot be tested here";
    test::XvfbServer x;
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    // Must be set before the app opens its window. The inner block closes the app again before the
    // variable is removed and the server x goes away.
    setenv("DISPLAY", x.display().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string shot = (dataDir.path() / "label.png").string();
    {
        eng::DesktopApp app(*engine);
        eng::DesktopOptions options;
        options.vsync = false;
        options.screenshot = shot;
        ASSERT_TRUE(app.Open(options));
        ASSERT_TRUE(eng::SceneManager::LoadScene("Showroom"));
        // Stops at the first frame that leaves the file on disk, and gives up after 30 so that a
        // missing picture fails instead of hanging.
        for (int i = 0; i < 30 && !std::filesystem::exists(shot); ++i) app.RunFrame(1.0f / 60.0f);
        ASSERT_TRUE(std::filesystem::exists(shot)) << "no screenshot was written";

        eng::GameObject* label = eng::GameObject::Find("BayLabel");
        ASSERT_NE(label, nullptr);
        const eng::WorldText* text = label->GetComponent<eng::WorldText>();
        ASSERT_NE(text, nullptr);
        ASSERT_NE(eng::Camera::main(), nullptr);
        const eng::Vector3 at = eng::Camera::main()->WorldToScreenPoint(text->anchor());
        // A point behind the camera can still project to plausible x and y, so the depth has to be
        // checked before they are used.
        ASSERT_GT(at.z, 0.0f) << "the label is behind the camera";

        int width = 0, height = 0, channels = 0;
        uint8_t* rgb = stbi_load(shot.c_str(), &width, &height, &channels, 3);
        ASSERT_NE(rgb, nullptr);
        // Screen y grows upwards and picture rows grow downwards, so y is flipped with the height
        // read from the file.
        const int cx = int(at.x), cy = height - 1 - int(at.y);
        const int onLabel = LabelPixels(rgb, width, height, cx, cy, 60, text->color);
        // Moved 250 pixels left, this box ends 130 pixels short of the first one, so they share no
        // pixels.
        const int beside = LabelPixels(rgb, width, height, cx - 250, cy, 60, text->color);
        // The counts are plain numbers by now, so the picture can go before the checks.
        stbi_image_free(rgb);
        EXPECT_GT(onLabel, 150) << "no letters in the label's colour around " << cx << "," << cy;
        EXPECT_LT(beside, 10) << "the label's colour shows where no label is";
    }
    unsetenv("DISPLAY");
}

}  // namespace
