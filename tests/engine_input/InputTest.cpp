/*
 * Feeds raw key, mouse, touch and tilt events into the static input state and checks what game
 * code reads after each frame. Fed events are queued and a frame applies them, so the tests
 * alternate between feeding and stepping. Edges such as down, up, began and ended last one frame,
 * and a press and release fed together are spread over two frames so that neither is lost. The
 * expected values therefore depend on how many frames run in between.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "support/EngineFixture.h"

namespace {

using eng::Input;
using eng::KeyCode;
using eng::TouchPhase;
using eng::Vector2;

// Records what an Update saw, to prove the state holds for the whole frame.
class KeyWatcher : public eng::Component {
public:
    KeyCode key = KeyCode::Space;
    std::vector<int> seen;  // bit 0 down, bit 1 held, bit 2 up
    void Update() override {
        // Packs the three queries into one number per frame: 3 is down and held, 2 is held, 4 is
        // up.
        seen.push_back((Input::GetKeyDown(key) ? 1 : 0) | (Input::GetKey(key) ? 2 : 0) | (Input::GetKeyUp(key) ? 4 : 0));
    }
};

class InputTest : public test::EngineTest {};

TEST_F(InputTest, KeyGoesDownIsHeldThenGoesUpOnSuccessiveFrames) {
    auto& w = eng::GameObject::Create("watcher").AddComponent<KeyWatcher>();
    Frame();
    Input::FeedKeyDown(KeyCode::Space);
    Frame();
    Frame();
    Input::FeedKeyUp(KeyCode::Space);
    Frame();
    Frame();
    // One entry per frame: nothing yet, pressed, still held, released, idle. A key counts as held
    // in its down frame but not in its up frame.
    EXPECT_EQ(w.seen, (std::vector<int>{0, 1 | 2, 2, 4, 0}));
}

TEST_F(InputTest, TapBetweenTwoFramesIsSeenAsDownThenUp) {
    auto& w = eng::GameObject::Create("watcher").AddComponent<KeyWatcher>();
    Input::FeedKeyDown(KeyCode::Space);
    Input::FeedKeyUp(KeyCode::Space);
    Frame();
    Frame();
    Frame();
    // Both events were queued before one frame, yet the release is put off to the next, giving 3,
    // 4, 0.
    EXPECT_EQ(w.seen, (std::vector<int>{1 | 2, 4, 0}));
}

TEST_F(InputTest, KeyRepeatDoesNotGoDownAgainAndKeysAreIndependent) {
    Input::FeedKeyDown(KeyCode::A);
    Frame();
    Input::FeedKeyDown(KeyCode::A);  // the system's auto-repeat
    Input::FeedKeyDown(KeyCode::Escape);
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyDown(eng::BackKey));
    EXPECT_TRUE(Input::anyKey());
    EXPECT_FALSE(Input::GetKey(KeyCode::B));
    // None and Count read as not held even while other keys are down.
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
    EXPECT_FALSE(Input::GetKey(KeyCode::Count));
}

TEST_F(InputTest, MouseButtonsAndAxesFollowMovementPerFrame) {
    Input::FeedMouseMove({100, 100});
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "the first position is not a movement";
    Input::FeedMouseMove({110, 95});
    Input::FeedMouseMove({130, 90});
    Input::FeedMouseButton(0, true);
    Frame();
    // The two moves add up within the frame: x goes 100, 110, 130 for +30 and y goes 100, 95, 90
    // for -10.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 30 * Input::kMouseAxisPerPixel);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -10 * Input::kMouseAxisPerPixel);
    EXPECT_EQ(Input::mousePosition(), eng::Vector3(130, 90, 0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "movement does not carry into the next frame";
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::FeedMouseButton(0, false);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputTest, UnknownAxisReadsZeroAndLogsOnce) {
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    // Two reads of the same name leave a single log entry, so polling it each frame does not flood
    // the log.
    EXPECT_EQ(log.Count("unknown input axis Horizontal"), 1u);
}

TEST_F(InputTest, TouchRunsThroughItsPhasesAndLeavesAfterEnding) {
    Input::FeedTouchBegin(7, {50, 60});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::FeedTouchMove(7, {55, 60});
    Input::FeedTouchMove(7, {58, 64});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta spans the frame, not the last event: from (50, 60) to (58, 64) is (8, 4).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(8, 4));
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(58, 64));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
    Input::FeedTouchEnd(7, {60, 64});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(2, 0));
    // Ended is reported for one frame, after which the touch leaves the list.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, QuickTapIsSeenBeganThenEnded) {
    Input::FeedTouchBegin(1, {10, 10});
    Input::FeedTouchMove(1, {12, 10});
    Input::FeedTouchEnd(1, {12, 10});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    // Began gets its own frame and Ended the next, with no Moved phase between them although a
    // move was fed.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(12, 10));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, SeveralFingersKeepTheirOrderAndIds) {
    Input::FeedTouchBegin(3, {1, 1});
    Input::FeedTouchBegin(9, {2, 2});
    Frame();
    Input::FeedTouchCancel(3);
    Input::FeedTouchMove(9, {4, 2});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 9);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    // Finger 9 was at index 1 while the canceled finger had its last frame, then slid to index 0.
    // Follow a finger by fingerId, not by index.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 9);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(InputTest, BadTouchEventsAreHarmless) {
    Input::FeedTouchMove(4, {1, 1});  // a finger never put down
    Input::FeedTouchEnd(5, {1, 1});
    for (int f = 0; f < Input::kMaxTouches + 2; ++f) Input::FeedTouchBegin(100 + f, {0, 0});
    Frame();
    EXPECT_EQ(Input::touchCount(), Input::kMaxTouches);
    EXPECT_TRUE(log.Contains("touch ignored"));
    // This index is one past the last touch. The accepted ids start at 100, so a fingerId of 0
    // shows that a blank touch came back.
    EXPECT_EQ(Input::GetTouch(Input::kMaxTouches).fingerId, 0);
    EXPECT_TRUE(log.Contains("GetTouch: no touch at index"));
}

TEST_F(InputTest, TiltStartsFlatAndFollowsTheSensor) {
    EXPECT_EQ(Input::acceleration(), eng::Vector3(0, 0, -1));
    Input::FeedTilt({0.3f, 0.0f, -0.95f});
    Frame();
    EXPECT_FLOAT_EQ(Input::acceleration().x, 0.3f);
}

TEST_F(InputTest, AFreshEngineForgetsHeldInput) {
    Input::FeedKeyDown(KeyCode::W);
    Input::FeedTouchBegin(1, {5, 5});
    Frame();
    ASSERT_TRUE(Input::GetKey(KeyCode::W));
    Input::FeedKeyDown(KeyCode::S);  // queued, never applied
    // The old engine is destroyed before the new one is built; a plain assignment would construct
    // the second while the first still lived.
    engine.reset();
    engine = std::make_unique<eng::Engine>();
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    // S was still queued when the engine went away, so the queue has to be emptied along with the
    // held state.
    EXPECT_FALSE(Input::GetKey(KeyCode::S));
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
