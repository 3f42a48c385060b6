// The driving screen in a real window under Xvfb, at 1280x720 and 1920x1080:
// `halte --scene Showroom --screenshot` must show the pedals, the steering
// buttons, the dashboard with its digits, the horn and the pause button where
// the widget model places them on that screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "gui/XvfbServer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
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

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    // x, y in screen pixels from the bottom-left, as the widgets count them.
    const uint8_t* At(float x, float y) const {
        const int px = std::clamp(int(x), 0, width - 1), py = std::clamp(height - 1 - int(y), 0, height - 1);
        return &rgb[(size_t(py) * size_t(width) + size_t(px)) * 3];
    }
    // Pixels in the rectangle brighter than `level` on every channel.
    int Bright(const eng::Rect& r, int level) const {
        int n = 0;
        for (int y = int(r.y); y < int(r.y + r.height); ++y)
            for (int x = int(r.x); x < int(r.x + r.width); ++x) {
                const uint8_t* p = At(float(x), float(y));
                if (p[0] > level && p[1] > level && p[2] > level) ++n;
            }
        return n;
    }
};

bool Load(const std::string& path, Picture& out) {
    int channels = 0;
    uint8_t* data = stbi_load(path.c_str(), &out.width, &out.height, &channels, 3);
    if (!data) return false;
    out.rgb.assign(data, data + size_t(out.width) * size_t(out.height) * 3);
    stbi_image_free(data);
    return true;
}

class HudScreenshotTest : public test::EngineTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    eng::Rect RectOf(const char* name) {
        eng::GameObject* o = eng::GameObject::Find(name);
        EXPECT_NE(o, nullptr) << "no widget " << name;
        const eng::RectTransform* r = o ? o->GetComponent<eng::RectTransform>() : nullptr;
        EXPECT_NE(r, nullptr) << name << " is not a widget";
        return r ? r->GetScreenRect() : eng::Rect{};
    }
};

TEST_P(HudScreenshotTest, TheDrivingScreenIsDrawnWhereItsLayoutPutsIt) {
    const auto [width, height] = GetParam();
    test::XvfbServer x("1920x1080x24");
    if (!test::XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed; the window cannot be tested here";
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::string shot = (dataDir.path() / ("hud-" + size + ".png")).string();
    ASSERT_EQ(test::RunWithDisplay({std::string(HALTE_BINARY_DIR) + "/halte", "--scene", "Showroom", "--size", size,
                                    "--screenshot", shot, "--data-dir", dataDir.str()},
                                   x.display()),
              0);
    Picture pic;
    ASSERT_TRUE(Load(shot, pic)) << "no readable PNG at " << shot;
    ASSERT_EQ(pic.width, width);
    ASSERT_EQ(pic.height, height);

    eng::Canvas::SetScreenSize(width, height);
    ASSERT_TRUE(eng::SceneManager::LoadScene("Showroom"));
    Frame();
    Frame();  // the driving screen places its controls at its first frame

    // The pedals: light pictures in the bottom-right corner (the layout of a fresh install).
    const eng::Rect gas = RectOf("GasPedal");
    EXPECT_GT(gas.x, width * 0.75f);
    EXPECT_LT(gas.y + gas.height, height * 0.5f);
    const uint8_t* pedal = pic.At(gas.x + gas.width * 0.5f, gas.y + gas.height * 0.5f);
    EXPECT_GT(int(pedal[0]) + pedal[1] + pedal[2], 3 * 170) << "the gas pedal is not drawn at its place";
    const eng::Rect brake = RectOf("BrakePedal");
    EXPECT_LT(brake.x + brake.width, gas.x) << "the brake sits left of the gas";
    EXPECT_GT(pic.Bright(brake, 170), int(brake.width * brake.height * 0.1f));

    // The steering buttons, bottom-left: each a dark face with a light arrow.
    for (const char* side : {"SteerLeft", "SteerRight"}) {
        const eng::Rect r = RectOf(side);
        EXPECT_LT(r.x, width * 0.5f) << side;
        EXPECT_GT(pic.Bright(r, 170), int(r.width * r.height * 0.03f)) << side << " has no arrow";
    }

    // The dashboard at the bottom centre: a dark panel with the speed's white digits.
    const eng::Rect dash = RectOf("DashboardPanel");
    EXPECT_NEAR(dash.x + dash.width * 0.5f, width * 0.5f, 2.0f);
    const uint8_t* panel = pic.At(dash.x + dash.width * 0.06f, dash.y + dash.height * 0.5f);
    EXPECT_LT(int(panel[0]) + panel[1] + panel[2], 3 * 110) << "no dark panel behind the dashboard";
    EXPECT_GT(pic.Bright(RectOf("SpeedDigits"), 220), 30) << "no speed digits";

    // The horn's orange face, the pause button's white bars at the top right.
    const eng::Rect horn = RectOf("HornButton");
    const eng::Color orange = eng::GameObject::Find("HornButton")->GetComponent<eng::Image>()->DrawColor();
    const uint8_t* face = pic.At(horn.x + horn.width * 0.08f, horn.y + horn.height * 0.5f);
    EXPECT_NEAR(face[0], orange.r * 255.0f, 10.0f);
    EXPECT_NEAR(face[1], orange.g * 255.0f, 10.0f);
    EXPECT_NEAR(face[2], orange.b * 255.0f, 10.0f);
    const eng::Rect pause = RectOf("PauseButton");
    EXPECT_GT(pause.y, height * 0.85f);
    EXPECT_GT(pic.Bright(pause, 220), int(pause.width * pause.height * 0.05f)) << "no pause bars";
}

INSTANTIATE_TEST_SUITE_P(Screens, HudScreenshotTest, ::testing::Values(std::pair{1280, 720}, std::pair{1920, 1080}),
                         [](const auto& info) { return std::to_string(info.param.first) + "x" + std::to_string(info.param.second); });

}  // namespace
