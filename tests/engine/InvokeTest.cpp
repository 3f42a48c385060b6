/*
 * Exercises delayed and repeating calls on a component: pending calls sharing a name, cancelling,
 * time scale and the end of the owner. Callbacks mostly push numbers into the Caller that
 * scheduled them, and Advance moves time on between checks.
 */
#include <vector>

#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"

namespace {

struct Caller : eng::Component {
    std::vector<int> calls;
};

class Invokes : public test::EngineTest {
protected:
    Caller& Make() { return eng::GameObject::Create("c").AddComponent<Caller>(); }
};

TEST_F(Invokes, SameNameDoesNotCancelEarlierCalls) {
    auto& c = Make();
    c.Invoke("Beep", 1.0f, [&] { c.calls.push_back(1); });
    c.Invoke("Beep", 2.0f, [&] { c.calls.push_back(2); });
    // Passes the call at 1.0 s but not the one at 2.0 s; the next Advance brings the total to 2.1
    // s.
    Advance(1.1);
    EXPECT_EQ(c.calls, std::vector<int>{1});
    EXPECT_TRUE(c.IsInvoking("Beep"));
    Advance(1.0);
    EXPECT_EQ(c.calls, (std::vector<int>{1, 2}));
    EXPECT_FALSE(c.IsInvoking("Beep"));
}

TEST_F(Invokes, CancelByNameDropsEveryPendingCallOfThatName) {
    auto& c = Make();
    c.Invoke("A", 1.0f, [&] { c.calls.push_back(1); });
    c.Invoke("A", 1.5f, [&] { c.calls.push_back(2); });
    c.Invoke("B", 1.0f, [&] { c.calls.push_back(3); });
    c.CancelInvoke("A");
    Advance(2.0);
    EXPECT_EQ(c.calls, std::vector<int>{3});
}

TEST_F(Invokes, RepeatingCountsGameTimeAndCanCancelItself) {
    auto& c = Make();
    c.InvokeRepeating("Tick", 0.5f, 0.25f, [&] {
        c.calls.push_back(static_cast<int>(c.calls.size()));
        if (c.calls.size() == 4) c.CancelInvoke("Tick");
    });
    eng::Time::timeScale = 0.5f;
    Advance(2.0);  // 1 s of game time: calls at 0.5, 0.75, 1.0
    EXPECT_EQ(c.calls.size(), 3u);
    // The fourth call, at 1.25 s of game time, cancels the repetition from inside its own
    // callback, so the remaining time adds nothing.
    Advance(10.0);
    EXPECT_EQ(c.calls.size(), 4u);
    EXPECT_FALSE(c.IsInvoking());
}

TEST_F(Invokes, SurviveDeactivationEndWithTheComponent) {
    auto& c = Make();
    int fired = 0;
    c.Invoke("X", 0.5f, [&] { ++fired; });
    c.gameObject().SetActive(false);
    Advance(1.0);
    EXPECT_EQ(fired, 1);
    auto& d = Make();
    d.Invoke("X", 0.5f, [&] { ++fired; });
    // Destroyed with its call still pending, so the count stays at the 1 left by the deactivated
    // object.
    eng::Destroy(d.gameObject());
    Advance(1.0);
    EXPECT_EQ(fired, 1);
}

TEST_F(Invokes, CallbackMaySchedulePlentyMore) {
    auto& c = Make();
    c.Invoke("Seed", 0.1f, [&] {
        // Adds a hundred calls while the pending ones are being run, which must not disturb the
        // call in progress. i is captured by value because the loop is over when they fire.
        for (int i = 0; i < 100; ++i) c.Invoke("More", 0.1f, [&, i] { c.calls.push_back(i); });
    });
    Advance(0.5);
    EXPECT_EQ(c.calls.size(), 100u);
}

}  // namespace
