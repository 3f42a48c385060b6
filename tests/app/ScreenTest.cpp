// Without a window the screen still answers: a desktop density and the
// orientation its size implies; a density a display cannot report reads as
// the default rather than 0 or NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/render/Screen.h"

namespace {

using eng::Screen;
using eng::ScreenOrientation;

TEST(ScreenTest, SizeSetsOrientationAndBadDensitiesReadAsTheDefault) {
    Screen::SetSize(1280, 720);
    EXPECT_EQ(Screen::orientation, ScreenOrientation::LandscapeLeft);
    EXPECT_TRUE(Screen::IsLandscape());
    Screen::SetSize(720, 1280);
    EXPECT_EQ(Screen::orientation, ScreenOrientation::Portrait);
    EXPECT_FALSE(Screen::IsLandscape());
    Screen::SetOrientation(ScreenOrientation::LandscapeRight);
    EXPECT_TRUE(Screen::IsLandscape());

    for (float bad : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        Screen::SetDpi(bad);
        EXPECT_EQ(Screen::dpi, Screen::kDefaultDpi) << bad;
    }
    Screen::SetDpi(440.0f);
    EXPECT_EQ(Screen::dpi, 440.0f);
    Screen::SetDpi(Screen::kDefaultDpi);
    Screen::SetSize(1280, 720);
}

}  // namespace
