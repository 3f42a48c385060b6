/*
 * Drives coroutines started on a component and checks how far they run before suspending, which
 * clock their waits follow and what ends them. The tests start routines under a name, move frames
 * on with Advance or Frame, then read the trace the routines leave in a component's marks, or a
 * shared flag set when a coroutine frame is destroyed. Since marks is in call order, comparing it
 * shows both what ran and when. References to a component hold only until the frame in which its
 * object is destroyed has ended.
 */
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"

namespace {

struct Timeline : eng::Component {
    std::vector<std::string> marks;
    float seconds = 1.0f;

    // The mark carries the game time at waking, so a test can tell when the wait ended and not
    // only that it did.
    eng::Routine GameClock() {
        marks.push_back("begin");
        co_await eng::Wait(seconds);
        marks.push_back("game " + std::to_string(eng::Time::time));
    }
    eng::Routine RealClock() {
        co_await eng::WaitRealtime(seconds);
        marks.push_back("real");
    }
    eng::Routine Forever() {
        for (;;) {
            co_await eng::Wait(0.5f);
            marks.push_back("tick");
        }
    }
    eng::Routine Inner() {
        co_await eng::Wait(1.0f);
        marks.push_back("inner done");
    }
    eng::Routine Outer() {
        marks.push_back("outer begin");
        co_await Inner();
        marks.push_back("outer after inner");
        // The condition reads the component through the captured this, so the routine must not
        // outlast it.
        co_await eng::WaitUntil([this] { return flag; });
        marks.push_back("flag seen");
    }
    bool flag = false;
};

// Sets a flag when its frame is destroyed, to prove a stopped routine is freed.
struct Witness {
    // Shared with the Holder, so the bool can still be read after both the coroutine frame and the
    // component are gone.
    std::shared_ptr<bool> destroyed;
    ~Witness() { *destroyed = true; }
};

struct Holder : eng::Component {
    std::shared_ptr<bool> flag = std::make_shared<bool>(false);
    // The loop has no exit, so w can only be destroyed by destroying the suspended frame.
    eng::Routine Hold() {
        Witness w{flag};
        for (;;) co_await eng::NextFrame();
    }
    eng::Routine Child() {
        Witness w{flag};
        co_await eng::Wait(100.0f);
    }
    // Has no Witness of its own: the flag is set only if ending the outer routine also frees the
    // nested Child frame.
    eng::Routine Parent() { co_await Child(); }
};

class Routines : public test::EngineTest {
protected:
    Timeline& Make() { return eng::GameObject::Create("t").AddComponent<Timeline>(); }
};

TEST_F(Routines, RunsAtOnceUntilTheFirstWait) {
    auto& t = Make();
    t.StartRoutine("clock", t.GameClock());
    EXPECT_EQ(t.marks, std::vector<std::string>{"begin"});
    EXPECT_TRUE(t.IsRoutineRunning("clock"));
}

TEST_F(Routines, GameTimeWaitsSlowWithTimeScaleRealTimeWaitsDoNot) {
    auto& t = Make();
    eng::Time::timeScale = 0.01f;
    t.StartRoutine("game", t.GameClock());
    t.StartRoutine("real", t.RealClock());
    Advance(1.1);
    EXPECT_EQ(t.marks, (std::vector<std::string>{"begin", "real"}));
    Advance(98.0);  // 0.99 s of game time in all
    EXPECT_EQ(t.marks.size(), 2u);
    // 1.1 + 98 + 2 = 101.1 s of frames at scale 0.01 give 1.011 s of game time, just past the 1 s
    // wait. Only the start of the text is compared, as the exact value depends on the frame that
    // woke it.
    Advance(2.0);
    ASSERT_EQ(t.marks.size(), 3u);
    EXPECT_EQ(t.marks[2].rfind("game 1.0", 0), 0u) << t.marks[2];
}

TEST_F(Routines, StopByNameEndsOnlyThatRoutine) {
    auto& t = Make();
    t.StartRoutine("ticker", t.Forever());
    t.StartRoutine("clock", t.GameClock());
    // Ticks fall at about 0.5 s and 1.0 s, so two are in before the stop. Had the ticker run on,
    // the next 2 s would add more, and the last mark would be a tick instead of the clock's.
    Advance(1.05);
    t.StopRoutine("ticker");
    Advance(2.0);
    EXPECT_EQ(std::count(t.marks.begin(), t.marks.end(), "tick"), 2);
    EXPECT_FALSE(t.IsRoutineRunning("ticker"));
    EXPECT_EQ(t.marks.back().rfind("game", 0), 0u);
}

TEST_F(Routines, DeactivatingTheObjectEndsItsRoutinesDisablingTheComponentDoesNot) {
    auto& t = Make();
    t.StartRoutine("ticker", t.Forever());
    t.SetEnabled(false);
    Advance(0.55);
    EXPECT_EQ(t.marks.size(), 1u);
    // Off and on again with no frame between: being active once more does not bring the routine
    // back, so the count stays at the one tick from 0.5 s.
    t.gameObject().SetActive(false);
    t.gameObject().SetActive(true);
    Advance(2.0);
    EXPECT_EQ(t.marks.size(), 1u);
    EXPECT_FALSE(t.IsRoutineRunning("ticker"));
}

TEST_F(Routines, ARoutineStartedAfterAnEarlierOneWasStoppedStillEndsOnDeactivation) {
    // Each round: start, let time pass (one finishes by itself), deactivate.
    auto& t = Make();
    // The same names are used again in later rounds, after one routine finished by itself (1 s
    // wait, 1.1 s passed) and the other was ended by deactivation.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        t.StartRoutine("clock", t.GameClock());
        t.StartRoutine("ticker", t.Forever());
        Advance(1.1);
        EXPECT_FALSE(t.IsRoutineRunning("clock"));
        EXPECT_TRUE(t.IsRoutineRunning("ticker"));
        t.gameObject().SetActive(false);
        EXPECT_FALSE(t.IsRoutineRunning("ticker"));
        t.gameObject().SetActive(true);
    }
    eng::Ref<Timeline> ref(t);
    t.StartRoutine("ticker", t.Forever());
    // Due at 5 s, inside the 6 s advanced below. The lambda holds t by reference, and t dangles
    // after the Frame, which is why the test asks only ref from then on.
    t.Invoke("late", 5.0f, [&t] { t.marks.push_back("late"); });
    eng::Destroy(t.gameObject());
    Frame();
    EXPECT_FALSE(ref);
    Advance(6.0);  // neither may run on the freed component
}

TEST_F(Routines, CannotStartOnInactiveObject) {
    auto& t = Make();
    t.gameObject().SetActive(false);
    // A refused start returns 0 and leaves a log line.
    EXPECT_EQ(t.StartRoutine("ticker", t.Forever()), 0u);
    EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(Routines, NestedRoutineRunsToItsEndFirst) {
    auto& t = Make();
    t.StartRoutine("outer", t.Outer());
    // Long enough for Inner's 1 s wait. Outer then goes on by itself and stops at WaitUntil, as
    // flag is still false.
    Advance(1.1);
    EXPECT_EQ(t.marks, (std::vector<std::string>{"outer begin", "inner done", "outer after inner"}));
    t.flag = true;
    Frame();
    EXPECT_EQ(t.marks.back(), "flag seen");
    EXPECT_FALSE(t.IsRoutineRunning("outer"));
}

TEST_F(Routines, StoppedRoutineFreesItsFrameNestedOnesToo) {
    auto& h = eng::GameObject::Create("h").AddComponent<Holder>();
    h.StartRoutine("hold", h.Hold());
    Advance(0.1);
    h.StopRoutine("hold");
    // Read with no Frame since the stop, so StopRoutine itself has to free the coroutine frame.
    EXPECT_TRUE(*h.flag);

    auto& h2 = eng::GameObject::Create("h2").AddComponent<Holder>();
    h2.StartRoutine("parent", h2.Parent());
    eng::Destroy(h2.gameObject());
    // Must be copied before the Frame: h2 stays readable after Destroy only until the frame ends.
    auto flag = h2.flag;
    Frame();
    EXPECT_TRUE(*flag);
}

TEST_F(Routines, ARoutineMayStopItself) {
    struct SelfStop : eng::Component {
        int runs = 0;
        eng::Routine Run() {
            for (;;) {
                ++runs;
                // Called while Run is executing, during its first stretch inside StartRoutine. The
                // body still carries on to the co_await, but is not resumed, so runs stays at 1.
                StopRoutine("self");
                co_await eng::NextFrame();
            }
        }
    };
    auto& s = eng::GameObject::Create("s").AddComponent<SelfStop>();
    s.StartRoutine("self", s.Run());
    Advance(0.5);
    EXPECT_EQ(s.runs, 1);
}

}  // namespace
