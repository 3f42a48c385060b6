// The Gallery in a real window under Xvfb: `halte --scene Gallery --screenshot`
// draws every model on its stand with its name where the label widgets put it.
#include <gtest/gtest.h>


#include <set>
#include <string>
#include <vector>

#include "gui/XvfbServer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneNames.h"
#include "support/EngineFixture.h"
#include "world/models/ModelCatalog.h"


namespace {

// Checks the Gallery twice: once inside the test process, through its objects and label
// rectangles, and once as a picture taken by the real program on a virtual display. The second
// test loads the same scene again in the test process to learn where the labels should be, then
// looks for white pixels at those places in the picture. Both sides must use the same 1280 by 720
// size, or the rectangles would not match the pixels.
class GalleryTest : public test::EngineTest {
protected:
    // The labels of the loaded Gallery, by the name they show.
    std::vector<eng::Text*> Labels() {
        std::vector<eng::Text*> out;
        for (eng::Text* t : eng::FindObjectsOfType<eng::Text>())
            if (t->gameObject().name == "Label") out.push_back(t);
        return out;
    }
};

TEST_F(GalleryTest, EveryModelStandsInTheGalleryUnderItsName) {
    // The sizes are set before the scene loads, so the labels are laid out for the same screen the
    // bounds below assume.
    eng::Screen::SetSize(1280, 720);
    eng::Canvas::SetScreenSize(1280, 720);
    ASSERT_TRUE(eng::SceneManager::LoadScene(scenes::kGalleryScene));
    Frame();
    Frame();
    std::set<std::string> shown;
    int onScreen = 0;
    for (eng::Text* label : Labels()) {
        shown.insert(label->text);
        const eng::Rect r = label->gameObject().GetComponent<eng::RectTransform>()->GetScreenRect();
        // Sideways a label only has to overlap the screen, but its lower edge must lie within it.
        // One at x = -30 with width 50 still counts.
        if (r.x + r.width > 0 && r.x < 1280 && r.y >= 0 && r.y < 720) ++onScreen;
    }
    for (const auto& e : game::models::ModelCatalog::All()) {
        EXPECT_TRUE(shown.count(e.name)) << e.name << " has no label";
        EXPECT_NE(eng::GameObject::Find(e.name), nullptr) << e.name << " is not in the Gallery";
    }
    EXPECT_TRUE(shown.count("Intercity bus (SDD)")) << "the double-decker body is not shown";
    // Compares a count of labels with a count of distinct names, so two visible labels with the
    // same name would also break the match.
    EXPECT_EQ(onScreen, int(shown.size())) << "the overview leaves models out of the picture";
    Advance(2.0);  // turning, walking and opening doors run without complaint
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(GalleryTest, TheWindowShowsTheModelsAndTheirNames) {
    test::XvfbServer x;
    // A machine without Xvfb skips the test, but an installed Xvfb that gives no display is a
    // failure.
    if (!test::XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed; the window cannot be tested here";
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    const std::string shot = (dataDir.path() / "gallery.png").string();
    // The game runs as a separate process and must exit with 0; the PNG is what the checks below
    // work from.
    ASSERT_EQ(test::RunWithDisplay({std::string(HALTE_BINARY_DIR) + "/halte", "--scene", scenes::kGalleryScene,
                                    "--screenshot", shot, "--size", "1280x720", "--data-dir", dataDir.str()},
                                   x.display()),
              0);
    auto pic = eng::Texture::LoadPNG(shot);
    ASSERT_TRUE(pic) << "no readable PNG at " << shot;
    ASSERT_EQ(pic->width(), 1280);
    ASSERT_EQ(pic->height(), 720);
    std::set<uint32_t> colours;
    // Every eighth pixel each way gives 160 by 90, or 14,400 samples.
    for (int y = 0; y < pic->height(); y += 8)
        for (int x2 = 0; x2 < pic->width(); x2 += 8) {
            const eng::Color32 c = pic->GetPixel(x2, y);
            // Dividing by 8 leaves five bits per channel, so close shades count as one colour. For
            // example (200, 100, 50) becomes 25, 12 and 6, packed as 25990.
            colours.insert(uint32_t(c.r / 8) << 10 | uint32_t(c.g / 8) << 5 | uint32_t(c.b / 8));
        }
    EXPECT_GT(colours.size(), 60u) << "too few colours for a yard of painted models";

    // White letters where the labels stand (the same camera and layout as the window's first frames).
    eng::Screen::SetSize(1280, 720);
    eng::Canvas::SetScreenSize(1280, 720);
    ASSERT_TRUE(eng::SceneManager::LoadScene(scenes::kGalleryScene));
    Frame();
    Frame();
    int labelled = 0, checked = 0;
    for (eng::Text* label : Labels()) {
        const eng::Rect r = label->gameObject().GetComponent<eng::RectTransform>()->GetScreenRect();
        // Labels partly outside are skipped, which keeps the pixel reads below inside the picture.
        if (r.x < 0 || r.y < 0 || r.x + r.width > 1280 || r.y + r.height > 720) continue;
        ++checked;
        int white = 0;
        // The picture's rows run bottom-up like the screen rect's y.
        for (int y = int(r.y); y < int(r.y + r.height); ++y)
            for (int x2 = int(r.x); x2 < int(r.x + r.width); ++x2) {
                const eng::Color32 c = pic->GetPixel(x2, y);
                if (c.r > 230 && c.g > 230 && c.b > 230) ++white;
            }
        // More than 8 near-white pixels are needed, so a stray highlight on a model does not pass
        // for a name.
        if (white > 8) ++labelled;
    }
    // Keeps the ratio below from passing on a handful of labels. With 41 checked, 41 * 3 / 4 is 30
    // in whole numbers, so at least 31 must show their letters.
    ASSERT_GT(checked, 40);
    EXPECT_GT(labelled, checked * 3 / 4) << "names are missing from the picture";
}

}  // namespace
