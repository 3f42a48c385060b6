// The controls map and the feeder that turns window events into the engine's input.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "platform/desktop/InputFeeder.h"
#include "platform/desktop/PointerTarget.h"
#include "platform/desktop/WidgetPointerTarget.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/engine/Input.h"
#include "support/EngineFixture.h"

namespace {

using eng::Input;
using eng::InputFeeder;
using eng::InputMap;
using eng::KeyCode;

// Feeds key, pad, mouse and touch events into an InputFeeder and checks what Input reports once
// Frame() has run, since key states are read only after a frame. The InputMap tests check the
// bindings behind this, above all that a partly or wholly bad controls file leaves defaults
// standing. The pointer tests plug in a widget target, either the recording FakeWidgets or the
// real WidgetPointerTarget. They check that whoever takes a press, widgets or game, keeps it until
// release or loss of focus.
class InputFeederTest : public test::EngineTest {};

// Takes presses inside one rectangle, like a button on screen.
struct FakeWidgets : eng::PointerTarget {
    // Counted from the bottom-left with y up, so the feeder has to flip window coordinates before
    // it asks about a hit. The edges belong to the rectangle.
    eng::Vector2 min{100, 100}, max{200, 150};
    std::vector<std::string> calls;
    // The return value claims the press. A miss is not recorded, so an empty list shows that the
    // widgets took no part, while moves and releases are recorded wherever they land.
    bool PointerDown(int32_t, eng::Vector2 p) override {
        const bool hit = p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
        if (hit) calls.push_back("down");
        return hit;
    }
    void PointerMove(int32_t, eng::Vector2) override { calls.push_back("move"); }
    void PointerUp(int32_t, eng::Vector2) override { calls.push_back("up"); }
    void CancelAll() override { calls.push_back("cancel"); }
};

TEST(InputMapTest, EveryDrivingActionHasAKeyAndAPadControl) {
    const InputMap m = InputMap::Defaults();
    for (const char* name : {"throttle", "brake", "steerLeft", "steerRight", "horn", "telolet1", "telolet2", "door",
                             "lights", "indicatorLeft", "indicatorRight", "hazards", "wipers", "strobe", "airBrake", "spok",
                             "mirror", "trafficDebug", "language", "cameraView", "pause"}) {
        const eng::InputAction* a = m.Find(name);
        // A missing action ends the test here, before the null pointer is read below.
        ASSERT_NE(a, nullptr) << name;
        EXPECT_NE(a->gameKey, KeyCode::None) << name;
        EXPECT_FALSE(a->keys.empty()) << name;
        EXPECT_FALSE(a->pad.empty()) << name;
    }
}

TEST(InputMapTest, KeyNamesRoundTrip) {
    // Walks the codes from 1 up to Count, so a new key without a name of its own fails here. Two
    // keys sharing a name fail too, because one name can give back only one code.
    for (int k = 1; k < int(KeyCode::Count); ++k)
        EXPECT_EQ(InputMap::KeyFromName(InputMap::KeyName(KeyCode(k))), KeyCode(k)) << k;
    EXPECT_EQ(InputMap::KeyFromName("NoSuchKey"), KeyCode::None);
}

TEST_F(InputFeederTest, ShippedControlsFileLoadsCleanAndMatchesTheDefaults) {
    // The file is laid over the defaults, so a binding changed in only one of the two places shows
    // up as a difference below.
    InputMap m = InputMap::Defaults();
    ASSERT_TRUE(m.LoadFile(std::string(HALTE_SOURCE_DIR) + "/data/input/controls.json"));
    const InputMap d = InputMap::Defaults();
    for (const auto& a : d.actions()) {
        EXPECT_EQ(m.Find(a.name)->keys, a.keys) << a.name;
        EXPECT_EQ(m.Find(a.name)->pad, a.pad) << a.name;
    }
}

TEST_F(InputFeederTest, EditedFileRebindsAndBadEntriesKeepTheirDefaults) {
    InputMap m = InputMap::Defaults();
    // False means that something was rejected, not that nothing was applied: "horn" loses only the
    // unknown key and still takes K.
    EXPECT_FALSE(m.LoadText(R"({"actions": {
        "horn": {"keys": ["K", "Bogus"]},
        "door": {"pad": ["leftstick"]},
        "fly": {"keys": ["X"]},
        "pause": 3}})",
                            "edited"));
    EXPECT_EQ(m.Find("horn")->keys, std::vector<KeyCode>{KeyCode::K});
    EXPECT_EQ(m.Find("door")->pad, std::vector<std::string>{"leftstick"});
    // Keys and pad controls are replaced separately. "door" names only a pad control, so its key
    // stays F.
    EXPECT_EQ(m.Find("door")->keys, std::vector<KeyCode>{KeyCode::F});
    // A number in place of an object leaves the whole action as it was.
    EXPECT_EQ(m.Find("pause")->keys, InputMap::Defaults().Find("pause")->keys);
    EXPECT_TRUE(log.Contains("unknown key \"Bogus\""));
    EXPECT_TRUE(log.Contains("unknown action fly"));
}

TEST_F(InputFeederTest, DamagedOrMissingFileKeepsEveryDefault) {
    struct Case {
        const char* text;
    } cases[] = {{"{not json"}, {"[]"}, {R"({"actions": []})"}, {""}};
    // Broken syntax, an array at the top, "actions" of the wrong type and empty text must all end
    // the same way. A fresh map for each case keeps one from hiding another.
    for (const auto& c : cases) {
        InputMap m = InputMap::Defaults();
        EXPECT_FALSE(m.LoadText(c.text, "broken.json")) << c.text;
        EXPECT_EQ(m.Find("throttle")->keys, InputMap::Defaults().Find("throttle")->keys);
    }
    EXPECT_TRUE(log.Contains("controls file broken.json is damaged; using the default controls"));
    InputMap m = InputMap::Defaults();
    EXPECT_FALSE(m.LoadFile((dataDir.path() / "none.json").string()));
    EXPECT_TRUE(log.Contains("controls file not found"));
}

TEST_F(InputFeederTest, BoundKeysPressTheGameKeyUnboundKeysPassThrough) {
    InputFeeder f;
    f.Key(KeyCode::UpArrow, true);
    f.Key(KeyCode::K, true);
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    // A bound key is translated, not doubled: UpArrow arrives as W and is not reported under its
    // own name.
    EXPECT_FALSE(Input::GetKey(KeyCode::UpArrow));
    EXPECT_TRUE(Input::GetKey(KeyCode::K));
}

TEST_F(InputFeederTest, GameKeyStaysHeldUntilEveryBindingIsReleased) {
    InputFeeder f;
    f.Key(KeyCode::W, true);
    f.Key(KeyCode::UpArrow, true);
    Frame();
    // W and UpArrow both hold the game key W. Letting go of one leaves the other, so the game sees
    // the key go up only after the second release.
    f.Key(KeyCode::W, false);
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    f.Key(KeyCode::UpArrow, false);
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
}

TEST_F(InputFeederTest, GamepadButtonsSticksAndTriggersPressActions) {
    InputFeeder f;
    f.PadButton("a", true);
    f.PadAxis("righttrigger", 0.9f);
    // The sign of the axis picks the side: -0.8 holds A and leaves D up, and 1.0 further down
    // holds D. The press point lies between 0.1 and 0.8 for the stick, and between 0.2 and 0.9 for
    // the trigger.
    f.PadAxis("leftx", -0.8f);
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::H));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::GetKey(KeyCode::D));
    // Small stick travel is not a press; swinging across releases one side and presses the other.
    f.PadAxis("leftx", 0.1f);
    f.PadAxis("righttrigger", 0.2f);
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    f.PadAxis("leftx", 1.0f);
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::D));
}

TEST_F(InputFeederTest, LosingFocusReleasesEverything) {
    InputFeeder f;
    f.Key(KeyCode::S, true);
    f.PadButton("start", true);
    f.MouseButton(1, true, 10, 10);
    f.TouchDown(3, 50, 50);
    Frame();
    // Proves that the key and the touch did arrive; otherwise the checks for released input would
    // pass with nothing ever pressed.
    ASSERT_TRUE(Input::GetKey(KeyCode::S));
    ASSERT_EQ(Input::touchCount(), 1);
    f.MouseButton(0, true, 20, 20);
    Frame();
    f.ReleaseAll();
    // The real release can still come after focus is lost, for a button that is already up. It
    // must do no harm.
    f.MouseButton(1, false, 10, 10);
    Frame();
    // A second frame passes so that the checks see the settled state, not the frame of the release
    // itself.
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::S));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
}

// The mouse through the real router: a left click on a button on screen presses it.
TEST_F(InputFeederTest, AMouseClickOnAButtonPressesIt) {
    // The screen equals the reference resolution, so the 200 by 100 button keeps its size. The
    // click at (640, 360) is the middle of the screen, where flipping y changes nothing: 720 - 360
    // = 360.
    eng::Canvas::SetScreenSize(1280, 720);
    eng::GameObject& root = eng::GameObject::Create("Canvas");
    root.AddComponent<eng::Canvas>().referenceResolution = {1280.0f, 720.0f};
    eng::GameObject& o = eng::GameObject::Create("Button", &root.transform());
    auto& rect = o.AddComponent<eng::RectTransform>();
    rect.anchoredPosition = {0.0f, 0.0f};
    rect.sizeDelta = {200.0f, 100.0f};
    o.AddComponent<eng::Image>();
    int clicks = 0;
    o.AddComponent<eng::Button>().onClick.AddListener([&] { ++clicks; });
    Frame();
    eng::WidgetPointerTarget widgets;
    InputFeeder f;
    f.SetWidgets(&widgets);
    f.SetScreenSize(1280, 720);
    f.MouseButton(0, true, 640, 360);
    f.MouseButton(0, false, 640, 360);
    // No frame runs after the release, so the click has to fire inside the MouseButton call.
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Input::GetMouseButton(0)) << "the widget kept the press from the game";
}

TEST_F(InputFeederTest, PressesOnAWidgetStayWithTheWidgetsOthersGoToTheGame) {
    FakeWidgets widgets;
    InputFeeder f;
    f.SetWidgets(&widgets);
    f.SetScreenSize(1280, 720);
    // Window y counts down: y = 720 - 120 lands inside the widget.
    f.MouseButton(0, true, 150, 600);
    // The pointer leaves the rectangle, yet the widgets still get the move and the release because
    // they took the press.
    f.MouseMove(900, 100);
    f.MouseButton(0, false, 900, 100);
    Frame();
    EXPECT_EQ(widgets.calls, (std::vector<std::string>{"down", "move", "up"}));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // The mouse position keeps following the pointer while a widget owns the press: 720 - 100 =
    // 620.
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 620.0f);

    // A press beside the widget is the game's (a camera drag), even when it ends on the widget.
    widgets.calls.clear();
    f.MouseButton(0, true, 900, 100);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    f.MouseMove(150, 600);
    f.MouseButton(0, false, 150, 600);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(widgets.calls.empty());

    // Each finger is routed by where it lands. Finger 7 hits the widget at y = 120, while finger 8
    // misses at y = 420 and is the one touch the game sees, under its own id.
    f.TouchDown(7, 150, 600);
    f.TouchDown(8, 600, 300);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 8);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 420.0f);
    f.TouchUp(7, 150, 600);
    EXPECT_EQ(widgets.calls.back(), "up");

    // Focus lost mid-press: the widget press is cancelled, never clicked.
    f.TouchDown(9, 150, 600);
    f.ReleaseAll();
    EXPECT_EQ(widgets.calls.back(), "cancel");
    // The late release must add nothing to the list; an "up" after the cancel could count as a
    // click.
    f.TouchUp(9, 150, 600);
    EXPECT_EQ(widgets.calls.back(), "cancel");
}

}  // namespace
