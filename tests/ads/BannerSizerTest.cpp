// The library's banner arithmetic: screen ratios rounded to the nearest whole
// number with halves to even, and banner centres with halves truncated.
#include <gtest/gtest.h>

#include "ads/BannerSizer.h"
#include "platform/render/Screen.h"

namespace {

using game::BannerPosition;
using game::BannerSizer;

class BannerSizerTest : public ::testing::Test {
protected:
    ~BannerSizerTest() override {
        eng::Screen::SetSize(1280, 720);
        eng::Screen::SetDpi(eng::Screen::kDefaultDpi);
    }
};

TEST_F(BannerSizerTest, ScreenRatiosRoundHalvesToEven) {
    struct Case {
        int32_t width, height;
        int32_t bannerWidth, bannerHeight;  // of a 320 x 50 banner
    } cases[] = {
        {1920, 1080, 640, 100},  // 2.4 and 2.25
        {2000, 1200, 640, 100},  // 2.5 and 2.5 round down to 2
        {2800, 1680, 1280, 200},  // 3.5 and 3.5 round up to 4
        {1280, 720, 640, 100},   // 1.6 and 1.5 (to 2)
        {800, 480, 320, 50},
        {320, 200, 0, 0},        // 0.4: smaller than the screen the sizes are drawn for
    };
    for (const auto& c : cases) {
        eng::Screen::SetSize(c.width, c.height);
        EXPECT_EQ(BannerSizer::GetWidthInScreen(320), c.bannerWidth) << c.width << "x" << c.height;
        EXPECT_EQ(BannerSizer::GetHeightInScreen(50), c.bannerHeight) << c.width << "x" << c.height;
    }
}

TEST_F(BannerSizerTest, DensityConversionsRoundHalvesToEvenAndNeverDivideByZero) {
    struct Case {
        float dpi;
        int32_t toPixels;    // of 50 units
        int32_t fromPixels;  // of 150 pixels
    } cases[] = {{160, 50, 150}, {240, 100, 75}, {400, 100, 75}, {480, 150, 50}, {96, 50, 150}, {60, 0, 0}};
    for (const auto& c : cases) {
        eng::Screen::SetDpi(c.dpi);
        EXPECT_EQ(BannerSizer::bannerSizeToPixels(50), c.toPixels) << c.dpi << " dpi";
        EXPECT_EQ(BannerSizer::pixelsToBannerSize(150), c.fromPixels) << c.dpi << " dpi";
    }
}

TEST_F(BannerSizerTest, EachPositionPutsTheBannerAgainstItsEdgesWithHalvesTruncated) {
    struct Case {
        BannerPosition position;
        int32_t width, height;
        eng::Vector2 centre;
    } cases[] = {
        {BannerPosition::ATAS_TENGAH, 1920, 1080, {0, 490}},
        {BannerPosition::ATAS_KIRI, 1920, 1080, {-640, 490}},
        {BannerPosition::ATAS_KANAN, 1920, 1080, {640, 490}},
        {BannerPosition::BAWAH_KIRI, 1920, 1080, {-640, -490}},
        {BannerPosition::BAWAH_TENGAH, 1920, 1080, {0, -490}},
        {BannerPosition::BAWAH_KANAN, 1920, 1080, {640, -490}},
        // 1281 / 2 and 721 / 2 truncate to 640 and 360: whole pixels, no half-pixel blur.
        {BannerPosition::ATAS_KANAN, 1281, 721, {320, 310}},
        {BannerPosition::BAWAH_KIRI, 1281, 721, {-320, -310}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BannerSizer::BannerCentre(c.position, c.width, c.height), c.centre)
            << game::Name(c.position) << " on " << c.width << "x" << c.height;
    }
}

}  // namespace
