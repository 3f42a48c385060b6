/*
 * Checks how the length of a frame turns into game time, fixed steps and real time, and that the
 * wall clock can be set by hand. A table of time scales drives a component that counts its
 * FixedUpdate calls, while the other tests pass one very long frame or move a frozen clock. The
 * time scale is shared state, so the table test puts it back to 1 after each case.
 */
#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"

namespace {

struct StepCounter : eng::Component {
    int steps = 0;
    float seenDelta = 0;
    void FixedUpdate() override {
        ++steps;
        // Inside FixedUpdate deltaTime reads as the fixed step, whatever the length of the frame
        // or the time scale.
        seenDelta = eng::Time::deltaTime;
    }
};

class TimeTest : public test::EngineTest {};

TEST_F(TimeTest, FixedStepsFollowScaledTime) {
    struct Case {
        float scale;
        double seconds;
        int steps;
    } cases[] = {
        {1.0f, 1.0, 50},    // 0.02 s a step
        {0.5f, 2.0, 50},
        {0.01f, 2.0, 1},    // pause: about one step per 2 s of frames
        {0.0f, 3.0, 0},
    };
    for (const Case& c : cases) {
        auto& go = eng::GameObject::Create("counter");
        auto& counter = go.AddComponent<StepCounter>();
        Frame(0.0f);  // Start
        eng::Time::timeScale = c.scale;
        double before = eng::Time::timeAsDouble;
        Advance(c.seconds);
        // For example, 2 s at scale 0.5 is 1 s of game time, or 50 steps of 0.02 s. One step
        // either way is allowed, as the last may fall just before or after the end.
        EXPECT_NEAR(counter.steps, c.steps, 1) << "time scale " << c.scale;
        EXPECT_NEAR(eng::Time::timeAsDouble - before, c.seconds * c.scale, 1e-4);
        // At scale 0 no step may run, and seenDelta then still holds its initial 0.
        if (counter.steps > 0) {
            EXPECT_FLOAT_EQ(counter.seenDelta, 0.02f);
        }
        eng::Time::timeScale = 1.0f;
        eng::Destroy(go);
        Frame(0.0f);
    }
}

TEST_F(TimeTest, LongFrameIsCappedForGameTimeButNotRealTime) {
    Frame(2.0f);
    // The 2 s frame counts as only maximumDeltaTime for the game, while real time takes all of it.
    EXPECT_NEAR(eng::Time::deltaTime, eng::Time::maximumDeltaTime, 1e-6);
    EXPECT_NEAR(eng::Time::realtimeSinceStartup, 2.0f, 1e-6);
}

TEST_F(TimeTest, ClockCanBeFrozenAndMoved) {
    auto at = std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000));
    eng::Clock::Freeze(at);
    EXPECT_EQ(eng::Clock::UnixSeconds(), 1'700'000'000);
    eng::Clock::Advance(std::chrono::hours(3));
    EXPECT_EQ(eng::Clock::UnixSeconds(), 1'700'000'000 + 3 * 3600);
}

}  // namespace
