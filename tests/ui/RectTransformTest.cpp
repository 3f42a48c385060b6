/*
 * Checks how anchors, pivot, scale and canvas settings turn into a rectangle in screen pixels. A
 * table of placements covers the anchor arithmetic in a parent set away from the origin, so that a
 * forgotten parent offset shows up. The remaining tests change the screen size, the scale or the
 * canvas itself and read the rectangle again, which always reflects the current settings.
 */
#include <gtest/gtest.h>

#include "ui/UiFixture.h"

namespace {

using eng::Rect;
using eng::Vector2;

// `position` and `size` go into anchoredPosition and sizeDelta. The size is added to the span
// between the anchors, so it is the full size when they coincide and a margin when they are apart.
struct Placement {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;  // screen pixels in a 400x200 parent whose corner is at (100, 50)
};

class RectTest : public test::UiTest {};

class Placements : public test::UiTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(Placements, LandWhereTheAnchorsAndPivotSay) {
    const Placement& p = GetParam();
    auto& parent = Widget("panel", {100, 50}, {400, 200});
    auto& o = eng::GameObject::Create("w", &parent.transform());
    auto& rt = o.AddComponent<eng::RectTransform>();
    rt.anchorMin = p.anchorMin;
    rt.anchorMax = p.anchorMax;
    rt.pivot = p.pivot;
    rt.anchoredPosition = p.position;
    rt.sizeDelta = p.size;
    EXPECT_EQ(rt.GetScreenRect(), p.expected) << p.what;
}

// Two cases worked through. Top-right: the parent's corner is (500, 250), the offset makes it
// (490, 240), and a pivot at the widget's own top-right corner puts its origin at (450, 220). With
// margins: 400 - 20 by 200 - 40 gives 380x160, centred on (300, 150), so it starts at (110, 70).
INSTANTIATE_TEST_SUITE_P(
    All, Placements,
    ::testing::Values(
        Placement{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {280, 140, 40, 20}},
        Placement{"top-right corner, pivot at its own corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {40, 20}, {450, 220, 40, 20}},
        Placement{"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 70, 380, 160}},
        Placement{"stretched across, fixed height at the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}, {100, 55, 400, 30}},
        Placement{"bottom-left offset", {0, 0}, {0, 0}, {0, 0}, {25, 15}, {10, 10}, {125, 65, 10, 10}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(RectTest, CanvasScalesWithTheScreenByMatch) {
    struct Case {
        int w, h;
        float match, scale;
    } cases[] = {{800, 600, 0, 1}, {1600, 1200, 0.5f, 2}, {1600, 600, 0, 2}, {1600, 600, 1, 1}, {1600, 300, 0.5f, 1}};
    auto& rt = Widget("button", {400, 300}, {100, 50});
    for (const Case& c : cases) {
        eng::Canvas::SetScreenSize(c.w, c.h);
        canvas->matchWidthOrHeight = c.match;
        // At 1600x600 the width ratio is 2 and the height ratio 1; match 0 takes the first and
        // match 1 the second. At 1600x300 the ratios are 2 and 0.5, and halfway gives 1, their
        // geometric mean, where a plain average would give 1.25.
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f) << c.w << "x" << c.h << " match " << c.match;
        Rect r = rt.GetScreenRect();
        EXPECT_NEAR(r.x, 400 * c.scale, 1e-3f);
        EXPECT_NEAR(r.width, 100 * c.scale, 1e-3f);
    }
    canvas->scaleWithScreenSize = false;
    EXPECT_EQ(canvas->scaleFactor(), 1.0f);
}

TEST_F(RectTest, ScaleGrowsAboutThePivotAndNegativeScaleMirrors) {
    auto& rt = Widget("gear", {100, 100}, {40, 20});
    rt.pivot = {0.5f, 0.5f};
    rt.anchoredPosition = {120, 110};  // centre
    rt.transform().SetLocalScale({2, 1, 1});
    // The width doubles to 80 about the centre at x = 120, so the left edge moves from 100 to 80.
    EXPECT_EQ(rt.GetScreenRect(), (Rect{80, 100, 80, 20}));
    rt.transform().SetLocalScale({1, -1, 1});  // "reverse" icon: same place, flipped
    // The rectangle keeps a positive height when mirrored; the flip is reported separately by
    // flippedY().
    EXPECT_EQ(rt.GetScreenRect(), (Rect{100, 100, 40, 20}));
    EXPECT_TRUE(rt.flippedY());
    EXPECT_FALSE(rt.flippedX());

    // A parent's scale carries to its children.
    auto& list = Widget("list", {0, 0}, {200, 200});
    auto& item = Widget("item", {10, 10}, {20, 20}, &list.transform());
    list.transform().SetLocalScale({0.5f, 0.5f, 1});
    // Both offset and size are halved: 10 becomes 5 and 20 becomes 10.
    EXPECT_EQ(item.GetScreenRect(), (Rect{5, 5, 10, 10}));
}

TEST_F(RectTest, OutsideAnEnabledCanvasTheRectIsEmpty) {
    auto& rt = Widget("w", {10, 10}, {20, 20});
    canvas->SetEnabled(false);
    // A disabled canvas and no canvas at all give the same zero rectangle, so callers need no
    // separate check for either.
    EXPECT_EQ(rt.GetScreenRect(), Rect{});
    auto& loose = eng::GameObject::Create("loose").AddComponent<eng::RectTransform>();
    EXPECT_EQ(loose.GetScreenRect(), Rect{});
    EXPECT_EQ(loose.canvas(), nullptr);
}

}  // namespace
