/*
 * Drives the pointer router with made-up finger events and checks what buttons, pedals and sliders
 * do with them. A finger is known by its id: PointerDown binds it to the widget it lands on, and
 * later moves and the release go by that binding. PointerDown and Tap return whether a widget took
 * the press, which is how the game knows to leave that finger alone. The tests also cover the
 * awkward moments, such as a widget being disabled, hidden or destroyed around a press.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerTrigger.h"
#include "platform/ui/Slider.h"
#include "ui/UiFixture.h"

namespace {

class PointerRouterTest : public test::UiTest {
protected:
    // The listener keeps a reference to the caller's counter, so the counter must outlive any
    // click. The button covers x 100 to 200 and y 100 to 150.
    eng::Button& MakeButton(int& clicks) {
        auto& b = Control<eng::Button>("ok", {100, 100}, {100, 50});
        b.onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
};

TEST_F(PointerRouterTest, AClickIsAReleaseOverTheSameButton) {
    int clicks = 0;
    auto& b = MakeButton(clicks);
    EXPECT_TRUE(router().PointerDown(0, {150, 125}));
    EXPECT_TRUE(b.isPressed());
    EXPECT_EQ(clicks, 0);  // nothing until release
    // Released at a different point from the press but still on the button, which is enough for a
    // click.
    router().PointerUp(0, {160, 130});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b.isPressed());

    // Dragged off before release: no click. Dragged off and back: a click.
    router().PointerDown(0, {150, 125});
    router().PointerMove(0, {500, 500});
    router().PointerUp(0, {500, 500});
    EXPECT_EQ(clicks, 1);
    router().PointerDown(0, {150, 125});
    router().PointerMove(0, {500, 500});
    // Where the finger is on release decides the click; having left the button in between does not
    // spoil it.
    router().PointerMove(0, {120, 110});
    router().PointerUp(0, {120, 110});
    EXPECT_EQ(clicks, 2);

    // A press that began elsewhere and ends on the button is not a click.
    EXPECT_FALSE(router().PointerDown(0, {600, 500}));
    router().PointerUp(0, {150, 125});
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerRouterTest, DisabledControlsSwallowPressesWithoutActing) {
    int clicks = 0;
    auto& b = MakeButton(clicks);
    b.interactable = false;
    EXPECT_TRUE(Tap({150, 125}));  // still taken: it must not steer the camera
    // Press() goes past the router and reports whether the button acted, so it tells "taken" from
    // "acted on", which Tap alone cannot.
    EXPECT_FALSE(b.Press());
    b.interactable = true;
    // A group on the canvas disables every control below it, although the button's own flag is
    // true again.
    auto& group = canvas->gameObject().AddComponent<eng::CanvasGroup>();
    group.interactable = false;
    EXPECT_TRUE(Tap({150, 125}));
    EXPECT_FALSE(b.Press());
    EXPECT_EQ(clicks, 0);
    group.interactable = true;
    EXPECT_TRUE(b.Press());
    EXPECT_EQ(clicks, 1);
    b.gameObject().SetActive(false);
    EXPECT_FALSE(b.Press());
    // Unlike a disabled button, a hidden one is not hit at all, so the tap passes through.
    EXPECT_FALSE(Tap({150, 125}));
}

TEST_F(PointerRouterTest, ButtonColoursFollowItsState) {
    int clicks = 0;
    auto& b = MakeButton(clicks);
    auto& image = *b.gameObject().GetComponent<eng::Image>();
    router().PointerDown(0, {150, 125});
    // A frame runs after each change before the tint is read.
    Frame();
    EXPECT_EQ(image.tint, b.colors.pressedColor);
    router().PointerUp(0, {150, 125});
    Frame();
    EXPECT_EQ(image.tint, b.colors.normalColor);
    b.interactable = false;
    Frame();
    EXPECT_EQ(image.tint, b.colors.disabledColor);
}

// The pedals: held while a finger is on them, each finger on its own.
TEST_F(PointerRouterTest, FingersArePressedAndReleasedIndependently) {
    auto& gas = Control<eng::PointerTrigger>("gas", {700, 0}, {100, 200});
    auto& brake = Control<eng::PointerTrigger>("brake", {580, 0}, {100, 200});
    int downs = 0, ups = 0;
    gas.onPointerDown.AddListener([&](const eng::PointerEvent&) { ++downs; });
    gas.onPointerUp.AddListener([&](const eng::PointerEvent&) { ++ups; });
    // Ids 3 and 7 are neither consecutive nor start at 0, so the router must look fingers up by
    // id.
    EXPECT_TRUE(router().PointerDown(3, {750, 100}));
    EXPECT_TRUE(router().PointerDown(7, {600, 100}));
    EXPECT_FALSE(router().PointerDown(9, {300, 300}));  // the steering drag goes to the game
    EXPECT_TRUE(gas.isPressed());
    EXPECT_TRUE(brake.isPressed());
    EXPECT_TRUE(router().IsPointerOverWidget(3));
    EXPECT_FALSE(router().IsPointerOverWidget(9));
    router().PointerUp(7, {600, 100});
    EXPECT_TRUE(gas.isPressed());
    EXPECT_FALSE(brake.isPressed());
    // Sliding off the pedal keeps it held until the finger lifts.
    router().PointerMove(3, {100, 100});
    EXPECT_TRUE(gas.isPressed());
    router().PointerUp(3, {100, 100});
    EXPECT_FALSE(gas.isPressed());
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);

    // A lost release is closed before the same finger presses again.
    router().PointerDown(3, {750, 100});
    router().PointerDown(3, {750, 100});
    // A count of 2 would need two releases, and the pedal would stay held after the finger lifts.
    EXPECT_EQ(gas.pressCount(), 1);
    router().CancelAll();
    EXPECT_FALSE(gas.isPressed());
}

TEST_F(PointerRouterTest, AWidgetDestroyedDuringItsPressIsForgotten) {
    int clicks = 0;
    auto& b = MakeButton(clicks);
    router().PointerDown(0, {150, 125});
    // The finger is still down when the button goes. From here on the test uses the router and its
    // own counter, never `b`; the move and release must get by without a widget.
    eng::Destroy(b.gameObject());
    Frame();
    router().PointerMove(0, {151, 125});
    router().PointerUp(0, {150, 125});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(router().IsPointerOverWidget(0));
}

TEST_F(PointerRouterTest, AClickHandlerThatClosesItsPanelIsSafe) {
    auto& panel = Widget("panel", {0, 0}, {400, 400});
    auto& close = Control<eng::Button>("close", {10, 10}, {50, 50}, &panel.transform());
    // Hides the button's own parent from inside the button's click, so the router has to finish
    // the release on a widget that has just become inactive.
    close.onClick.AddListener([&] { panel.gameObject().SetActive(false); });
    EXPECT_TRUE(Tap({20, 20}));
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_FALSE(Tap({20, 20}));
}

TEST_F(PointerRouterTest, DraggingASliderMovesItsValue) {
    auto& s = Control<eng::Slider>("volume", {100, 100}, {200, 20});
    s.SetRange(0, 10);
    // Starts outside the slider's range, so the 10 seen below must have come from the listener.
    float last = -1;
    s.onValueChanged.AddListener([&](float v) { last = v; });
    router().PointerDown(0, {150, 110});
    // The press alone sets the value: x = 150 is 50 along a track of 200, a quarter of the range 0
    // to 10.
    EXPECT_NEAR(s.value(), 2.5f, 1e-4f);
    router().PointerMove(0, {400, 110});  // beyond the end: clamped
    EXPECT_EQ(s.value(), 10.0f);
    EXPECT_EQ(last, 10.0f);
    router().PointerUp(0, {400, 110});
}

}  // namespace
