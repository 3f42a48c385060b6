/*
 * Checks which widget a screen point hits and how opacity passes down through groups. The tests
 * lay overlapping widgets on the fixture's canvas, change one property at a time and ask the
 * raycaster again at the same point, so a changed answer can be put down to that property.
 * RaycastObject gives the topmost object hit, ReceiverAt the control that would take the press,
 * and IsOverWidget whether anything is there at all.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRaycaster.h"
#include "ui/UiFixture.h"

namespace {

using eng::GameObject;
using eng::UiRaycaster;

class HitTestTest : public test::UiTest {};

TEST_F(HitTestTest, LaterSiblingsAndChildrenAreOnTop) {
    // "back" spans 0 to 400 both ways, "front" 100 to 200 and "child" 10 to 30, so (150, 150) lies
    // in two of them, (300, 300) in "back" alone and (500, 500) in none.
    auto& back = Widget("back", {0, 0}, {400, 400});
    auto& front = Widget("front", {100, 100}, {100, 100});
    auto& child = Widget("child", {10, 10}, {20, 20}, &back.transform());
    EXPECT_EQ(UiRaycaster::RaycastObject({150, 150}), &front.gameObject());
    EXPECT_EQ(UiRaycaster::RaycastObject({15, 15}), &child.gameObject());
    EXPECT_EQ(UiRaycaster::RaycastObject({300, 300}), &back.gameObject());
    EXPECT_EQ(UiRaycaster::RaycastObject({500, 500}), nullptr);

    front.transform().SetSiblingIndex(0);  // now drawn first, under "back"
    EXPECT_EQ(UiRaycaster::RaycastObject({150, 150}), &back.gameObject());
}

TEST_F(HitTestTest, CanvasSortOrderDecidesBetweenCanvases) {
    auto& low = Widget("low", {0, 0}, {200, 200});
    auto& overlay = GameObject::Create("Overlay").AddComponent<eng::Canvas>();
    overlay.referenceResolution = {800, 600};
    auto& high = Widget("high", {0, 0}, {200, 200}, &overlay.transform());
    EXPECT_EQ(UiRaycaster::RaycastObject({50, 50}), &high.gameObject());
    // Moves the whole overlay beneath the fixture's canvas although it was created later; raising
    // the order to 998 brings it back on top.
    overlay.sortingOrder = -1;
    EXPECT_EQ(UiRaycaster::RaycastObject({50, 50}), &low.gameObject());
    overlay.sortingOrder = 998;
    EXPECT_EQ(UiRaycaster::RaycastObject({50, 50}), &high.gameObject());
}

TEST_F(HitTestTest, WhatLetsPressesThrough) {
    auto& under = Widget("under", {0, 0}, {300, 300});
    auto& over = Widget("over", {0, 0}, {300, 300});
    auto at = eng::Vector2(50, 50);
    ASSERT_EQ(UiRaycaster::RaycastObject(at), &over.gameObject());

    over.gameObject().GetComponent<eng::Image>()->raycastTarget = false;
    EXPECT_EQ(UiRaycaster::RaycastObject(at), &under.gameObject());
    // Restored before the next case, since otherwise the press would go on passing through for
    // this reason and the group check would prove nothing.
    over.gameObject().GetComponent<eng::Image>()->raycastTarget = true;

    auto& group = over.gameObject().AddComponent<eng::CanvasGroup>();
    group.blocksRaycasts = false;
    EXPECT_EQ(UiRaycaster::RaycastObject(at), &under.gameObject());
    // The group covers children too, unless they ignore their parents' groups.
    auto& inner = Widget("inner", {0, 0}, {100, 100}, &over.transform());
    EXPECT_EQ(UiRaycaster::RaycastObject(at), &under.gameObject());
    auto& own = inner.gameObject().AddComponent<eng::CanvasGroup>();
    // Cuts "inner" loose from the group on "over", so it takes the hit even though its parent
    // still lets presses through.
    own.ignoreParentGroups = true;
    EXPECT_EQ(UiRaycaster::RaycastObject(at), &inner.gameObject());
    group.blocksRaycasts = true;

    // Deactivating "over" takes "inner" out with it, although the child's own group ignores its
    // parents: that flag concerns groups, not the active state.
    over.gameObject().SetActive(false);
    EXPECT_EQ(UiRaycaster::RaycastObject(at), &under.gameObject());
    over.gameObject().SetActive(true);

    // Labels do not take presses by default; the button under them does.
    auto& button = Control<eng::Button>("button", {400, 400}, {100, 40});
    auto& label = GameObject::Create("label", &button.transform()).AddComponent<eng::Text>();
    // Stretched over the whole button, so the point tested at its centre lies on the label as
    // well.
    label.rectTransform().Stretch();
    EXPECT_EQ(UiRaycaster::ReceiverAt({450, 420}), &button);
    EXPECT_EQ(UiRaycaster::ReceiverAt({50, 50}), nullptr);  // a plain picture: a widget, but no control
    EXPECT_TRUE(UiRaycaster::IsOverWidget({50, 50}));
}

TEST_F(HitTestTest, GroupAlphaMultipliesIntoDrawColours) {
    auto& hud = Widget("hud", {0, 0}, {800, 600});
    auto& icon = Widget("icon", {0, 0}, {10, 10}, &hud.transform());
    auto& image = *icon.gameObject().GetComponent<eng::Image>();
    image.color = eng::Color(1, 1, 1, 0.8f);
    hud.gameObject().AddComponent<eng::CanvasGroup>().alpha = 0.5f;
    icon.gameObject().AddComponent<eng::CanvasGroup>().alpha = 0.5f;
    // 0.8 × 0.5 × 0.5 = 0.2: the image's own alpha times that of each group on the way up. An
    // outer alpha of 0 therefore hides the icon whatever the inner values are.
    EXPECT_NEAR(image.DrawColor().a, 0.2f, 1e-6f);
    hud.gameObject().GetComponent<eng::CanvasGroup>()->alpha = 0.0f;
    EXPECT_EQ(image.DrawColor().a, 0.0f);
}

}  // namespace
