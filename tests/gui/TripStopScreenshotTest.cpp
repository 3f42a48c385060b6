// A stop of a trip in Jakarta, in a real window under Xvfb: the drive goes on
// 40 m before Halte Kuningan Timur, the built-in driver stops there and opens
// the door, and the picture a few seconds later shows the bus at the stop,
// the passengers walking up, and the driving screen over it: the dashboard
// and the line that says the passengers are boarding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EasySaveManager.h"
#include "gui/XvfbServer.h"
#include "platform/engine/Math.h"
#include "platform/store/Prefs.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StoreFile.h"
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

// Northbound on Jalan HR Rasuna Said in the kerb lane, 40 m before the stop.
constexpr eng::Vector3 kBeforeTheStop{398.0f, 0.5f, -740.0f};
constexpr const char* kAtTheStopSeconds = "16";

class TripStopScreenshotTest : public test::EngineTest {};

TEST_F(TripStopScreenshotTest, TheBusStandsAtTheStopWithItsDoorOpenUnderTheDrivingScreen) {
    test::XvfbServer x;
    if (!test::XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed; the window cannot be tested here";
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    test::TempDir saves;
    {
        eng::StoreFile file(saves.path() / eng::StoreFile::kFileName);
        ASSERT_TRUE(file.isOpen());
        file.save().Save(game::EasySaveManager::LAST_POS, kBeforeTheStop);
        file.save().Save(game::EasySaveManager::LAST_ROT, eng::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        file.prefs().SetInt("TripKeysShown", 1);  // not the first drive: the key help stays away
    }
    const std::string shot = (dataDir.path() / "stop.png").string();
    ASSERT_EQ(test::RunWithDisplay({std::string(HALTE_BINARY_DIR) + "/halte", "--autopilot", "--seed", "1", "--seconds",
                                    kAtTheStopSeconds, "--screenshot", shot, "--data-dir", saves.str()},
                                   x.display()),
              0);
    int width = 0, height = 0, channels = 0;
    uint8_t* data = stbi_load(shot.c_str(), &width, &height, &channels, 3);
    ASSERT_TRUE(data) << "no readable PNG at " << shot;
    std::vector<uint8_t> rgb(data, data + size_t(width) * size_t(height) * 3);
    stbi_image_free(data);
    auto at = [&](int px, int py) { return &rgb[(size_t(py) * size_t(width) + size_t(px)) * 3]; };

    int white = 0, dashboard = 0, banner = 0, strip = 0;
    for (int py = 0; py < height; py += 2)
        for (int px = 0; px < width; px += 2) {
            const uint8_t* p = at(px, py);
            const int r = p[0], g = p[1], b = p[2];
            if (r > 215 && g > 215 && b > 215) ++white;  // the bus's body, the dashboard's digits
            const bool bottomMiddle = py > height * 3 / 4 && px > width / 3 && px < width * 2 / 3;
            if (bottomMiddle && r < 70 && g < 70 && b < 80) ++dashboard;
            // The hint's red banner under the guide at the top.
            if (py > height * 115 / 1000 && py < height * 155 / 1000 && px > width * 22 / 100 && px < width * 78 / 100) {
                ++strip;
                if (r > g + 40 && r > b + 30) ++banner;
            }
        }
    const int samples = (width / 2) * (height / 2);
    EXPECT_GT(white, samples / 100) << "the bus by the stop";
    EXPECT_GT(dashboard, samples / 60) << "the dashboard at the bottom of the driving screen";
    EXPECT_GT(banner, strip * 8 / 10) << "the line saying the passengers are boarding";
}

}  // namespace
