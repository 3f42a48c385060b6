// The game in a real window under Xvfb: `halte --scene Showroom --screenshot`
// must write a 1280x720 picture of the lot with the horn button where the
// widget model places it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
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

// A decoded picture with three bytes per pixel, no padding between rows, and row 0 at the top.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    // There is no bounds check: callers must keep x below width and y below height. In a picture
    // 1280 wide, pixel (2, 1) starts at byte (1280 + 2) * 3 = 3846.
    const uint8_t* At(int x, int y) const { return &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3]; }
};

// Asks the decoder for three channels whatever the file holds, which is why the copied size uses 3
// and not the reported channel count. The pixels are copied so the decoder's buffer can be freed
// here. On failure rgb is left as it was.
bool Load(const std::string& path, Picture& out) {
    int channels = 0;
    uint8_t* data = stbi_load(path.c_str(), &out.width, &out.height, &channels, 3);
    if (!data) return false;
    out.rgb.assign(data, data + size_t(out.width) * size_t(out.height) * 3);
    stbi_image_free(data);
    return true;
}

class ShowroomScreenshotTest : public test::EngineTest {};

TEST_F(ShowroomScreenshotTest, WindowShowsTheLotAndTheButtonWhereTheWidgetsPlaceIt) {
    test::XvfbServer x;
    if (!test::XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed; the window cannot be tested here";
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";

    const std::string shot = (dataDir.path() / "showroom.png").string();
    // The game runs as a program of its own and leaves only the PNG behind. The scene is loaded a
    // second time further down, in this process, to ask the widgets where they should have been
    // drawn.
    ASSERT_EQ(test::RunWithDisplay({std::string(HALTE_BINARY_DIR) + "/halte", "--scene", "Showroom", "--screenshot", shot,
                   "--data-dir", dataDir.str()},
                  x.display()),
              0);
    Picture pic;
    ASSERT_TRUE(Load(shot, pic)) << "no readable PNG at " << shot;
    EXPECT_EQ(pic.width, 1280);
    EXPECT_EQ(pic.height, 720);

    std::set<uint32_t> colours;
    // A step of 16 takes 80 by 45 samples from a 1280x720 picture, 3600 in all, which is plenty to
    // tell a scene from a blank screen.
    for (int y = 0; y < pic.height; y += 16)
        for (int x = 0; x < pic.width; x += 16) {
            const uint8_t* p = pic.At(x, y);
            // Packs the three channels into one number, so that the set counts distinct colours.
            colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        }
    EXPECT_GT(colours.size(), 20u) << "the picture is (nearly) one flat colour";

    // Where the widget model puts the horn button on a 1280x720 screen.
    eng::Canvas::SetScreenSize(1280, 720);
    ASSERT_TRUE(eng::SceneManager::LoadScene("Showroom"));
    Frame();
    eng::GameObject* horn = eng::GameObject::Find("HornButton");
    ASSERT_NE(horn, nullptr);
    eng::Button* button = horn->GetComponent<eng::Button>();
    ASSERT_NE(button, nullptr);
    const eng::Image* image = button->gameObject().GetComponent<eng::Image>();
    ASSERT_NE(image, nullptr);
    const eng::Rect r = button->gameObject().GetComponent<eng::RectTransform>()->GetScreenRect();
    // The sample points below are fractions of the button's size, so a collapsed button must stop
    // the test here.
    ASSERT_GT(r.width, 20.0f);
    const eng::Color want = image->DrawColor();
    // Beside the icon, and well inside the rounded edges; picture rows run top-down.
    const int px[][2] = {{int(r.x + r.width * 0.06f), int(r.y + r.height * 0.5f)},
                         {int(r.x + r.width * 0.94f), int(r.y + r.height * 0.2f)},
                         {int(r.x + r.width * 0.5f), int(r.y + r.height * 0.08f)}};
    for (const auto& p : px) {
        // Screen rectangles count y from the bottom and picture rows count from the top, hence the
        // flip: in a picture 720 high, y = 100 is read from row 619. The same flip is used for
        // every sample below.
        const uint8_t* got = pic.At(p[0], pic.height - 1 - p[1]);
        // Colours are floats from 0 to 1 and the picture holds bytes, so the wanted value is
        // scaled by 255. The 8 levels of slack allow for rounding and slight blending.
        EXPECT_NEAR(got[0], want.r * 255.0f, 8.0f) << "at " << p[0] << "," << p[1];
        EXPECT_NEAR(got[1], want.g * 255.0f, 8.0f) << "at " << p[0] << "," << p[1];
        EXPECT_NEAR(got[2], want.b * 255.0f, 8.0f) << "at " << p[0] << "," << p[1];
    }
    // The title is white with its markup word in #FFC020.
    eng::GameObject* title = eng::GameObject::Find("Title");
    ASSERT_NE(title, nullptr);
    const eng::Rect t = title->GetComponent<eng::RectTransform>()->GetScreenRect();
    int white = 0, amber = 0;
    for (int y = int(t.y); y < int(t.y + t.height); ++y)
        for (int x = int(t.x); x < int(t.x + t.width); ++x) {
            const uint8_t* p = pic.At(x, pic.height - 1 - y);
            // The two counts cannot share a pixel: white needs blue above 235, amber needs blue
            // below 62. Blended letter edges mostly match neither, so only the solid parts of the
            // strokes count.
            if (p[0] > 235 && p[1] > 235 && p[2] > 235) ++white;
            if (std::abs(p[0] - 255) < 20 && std::abs(p[1] - 192) < 20 && std::abs(p[2] - 32) < 30) ++amber;
        }
    EXPECT_GT(white, 100) << "no white title letters";
    EXPECT_GT(amber, 100) << "no letters in the markup colour";

    // The fuel bar is drawn up to its fill amount, the dark track beyond it.
    eng::GameObject* level = eng::GameObject::Find("FuelLevel");
    ASSERT_NE(level, nullptr);
    const eng::Image* bar = level->GetComponent<eng::Image>();
    const eng::Rect g = level->GetComponent<eng::RectTransform>()->GetScreenRect();
    const float fill = bar->fillAmount;
    // Both samples sit in the middle of their part of the bar, far from the boundary. With a fill
    // of 0.6 they lie at 0.3 and 0.8 of the width.
    const uint8_t* filled = pic.At(int(g.x + g.width * fill * 0.5f), pic.height - 1 - int(g.y + g.height * 0.5f));
    const uint8_t* empty = pic.At(int(g.x + g.width * (fill + 1.0f) * 0.5f), pic.height - 1 - int(g.y + g.height * 0.5f));
    // Green alone tells the two parts apart: the filled part must match the bar's own green, the
    // track must stay below 80.
    EXPECT_NEAR(filled[1], bar->DrawColor().g * 255.0f, 8.0f);
    EXPECT_LT(empty[1], 80) << "the bar is drawn past its fill amount";

    // Just outside the button the lot shows, not the button's colour.
    const uint8_t* outside = pic.At(int(r.x) - 12, pic.height - 1 - int(r.y + r.height * 0.5f));
    // Adds up the red and blue differences, so either channel alone or both together can show that
    // this is not the button. A red off by 25 and a blue off by 20 give 45, which passes.
    EXPECT_GT(std::abs(int(outside[0]) - int(want.r * 255.0f)) + std::abs(int(outside[2]) - int(want.b * 255.0f)), 40);
}

TEST_F(ShowroomScreenshotTest, HeadlessRunNeedsNoDisplay) {
    std::vector<std::string> args = {std::string(HALTE_BINARY_DIR) + "/halte", "--headless", "--scene", "Showroom",
                                     "--seconds", "2", "--data-dir", dataDir.str()};
    // No picture is asked for in this mode, so the zero result of the run is the whole check.
    EXPECT_EQ(test::RunWithDisplay(args, ""), 0);
}

TEST_F(ShowroomScreenshotTest, WindowTakesTheAskedSize) {
    test::XvfbServer x;
    if (!test::XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed; the window cannot be tested here";
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    const std::string shot = (dataDir.path() / "small.png").string();
    // The size differs from the 1280x720 that the first test gets without --size, so a run that
    // ignored the option would fail here.
    ASSERT_EQ(test::RunWithDisplay({std::string(HALTE_BINARY_DIR) + "/halte", "--scene", "Showroom", "--size", "960x540",
                          "--screenshot", shot, "--data-dir", dataDir.str()},
                         x.display()),
              0);
    Picture pic;
    ASSERT_TRUE(Load(shot, pic));
    EXPECT_EQ(pic.width, 960);
    EXPECT_EQ(pic.height, 540);
}

}  // namespace
