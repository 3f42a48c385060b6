// Jakarta in a real window under Xvfb: the first scene (Essential with the
// start city) draws the bus at the start point on the city's ground, with
// Terminal Kampung Rambutan ahead by the road.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "gui/XvfbServer.h"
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

// Runs the game as a separate program on a virtual display, has it save a PNG, and sorts a grid of
// its pixels into rough colour classes. Each class must fill a minimum share of the picture. No
// stored picture is compared, so small changes in drawing pass while a missing sky, bus or
// terminal fails.
class JakartaScreenshotTest : public test::EngineTest {};

TEST_F(JakartaScreenshotTest, TheDriveStartsWithTheBusOnTheGroundByTheTerminal) {
    test::XvfbServer x;
    if (!test::XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed; the window cannot be tested here";
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    const std::string shot = (dataDir.path() / "jakarta.png").string();
    // No scene is named, so the program picks its own first one. Its exit code is checked before
    // the file is read.
    ASSERT_EQ(test::RunWithDisplay({std::string(HALTE_BINARY_DIR) + "/halte", "--screenshot", shot, "--data-dir",
                                    dataDir.str()},
                                   x.display()),
              0);
    int width = 0, height = 0, channels = 0;
    // Three channels are asked for whatever the file holds, because the lookup below steps three
    // bytes per pixel.
    uint8_t* data = stbi_load(shot.c_str(), &width, &height, &channels, 3);
    ASSERT_TRUE(data) << "no readable PNG at " << shot;
    std::vector<uint8_t> rgb(data, data + size_t(width) * size_t(height) * 3);
    stbi_image_free(data);
    auto at = [&](int px, int py) { return &rgb[(size_t(py) * size_t(width) + size_t(px)) * 3]; };

    int sky = 0, ground = 0, white = 0, roof = 0;
    std::set<uint32_t> colours;
    // Every fourth pixel in both directions is enough for shares, and costs a sixteenth of the
    // work.
    for (int py = 0; py < height; py += 4)
        for (int px = 0; px < width; px += 4) {
            const uint8_t* p = at(px, py);
            const int r = p[0], g = p[1], b = p[2];
            colours.insert(uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b));
            if (b > r + 40 && b > 180) ++sky;
            if (g > b + 15 && g >= r && g > 80) ++ground;                 // earth and grass
            // Rows count from the top, so the upper third is left out and bright sky there cannot
            // pass for the bus.
            if (r > 215 && g > 215 && b > 215 && py > height / 3) ++white;  // the bus's white body
            if (r > 150 && r > g + 50 && r > b + 60) ++roof;                // the terminal's red-tiled roof
        }
    // A 1280x720 picture gives 320 * 180 = 57600 samples, so the sky needs more than 2880, the bus
    // more than 288 and the roof more than 28.
    const int samples = (width / 4) * (height / 4);
    EXPECT_GT(sky, samples / 20) << "sky above";
    EXPECT_GT(ground, samples / 5) << "the city's ground below";
    EXPECT_GT(white, samples / 200) << "the bus in front of the camera";
    EXPECT_GT(roof, samples / 2000) << "the terminal by the road";
    EXPECT_GT(colours.size(), 50u);
}

}  // namespace
