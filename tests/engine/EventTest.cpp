/*
 * Checks how listeners are called, removed and changed during a raise, for Event and for
 * ActionList. Listeners append their id and the raised value to one shared log, which the fixture
 * empties before each test, so a single comparison covers both who was called and in what order.
 */
#include <string>
#include <vector>

#include "platform/engine/ActionList.h"
#include "platform/engine/Event.h"
#include "gtest/gtest.h"

namespace {

std::vector<std::string> g_log;

struct Listener {
    std::string id;
    eng::Event<int>* ev = nullptr;
    void On(int v) { g_log.push_back(id + std::to_string(v)); }
    void RemoveSelf(int v) {
        g_log.push_back(id + "x" + std::to_string(v));
        // Removes the registration that is being called at this moment.
        ev->Remove(this, &Listener::RemoveSelf);
    }
};

struct Events : ::testing::Test {
    Events() { g_log.clear(); }
};

TEST_F(Events, CallsInSubscriptionOrderAndTwiceWhenAddedTwice) {
    eng::Event<int> ev;
    Listener a{"a"}, b{"b"};
    ev.Add(&a, &Listener::On);
    ev.Add(&b, &Listener::On);
    ev.Add(&a, &Listener::On);
    ev.Invoke(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a1", "b1", "a1"}));
}

TEST_F(Events, RemoveTakesOneRegistrationOfThatPair) {
    eng::Event<int> ev;
    Listener a{"a"}, b{"b"};
    ev.Add(&a, &Listener::On);
    ev.Add(&b, &Listener::On);
    ev.Add(&a, &Listener::On);
    ev.Remove(&a, &Listener::On);
    ev.Invoke(2);
    // The earlier of the two registrations of a is the one removed, so b now comes first.
    EXPECT_EQ(g_log, (std::vector<std::string>{"b2", "a2"}));
    ev.Remove(&b, &Listener::RemoveSelf);  // never added: nothing happens
    EXPECT_EQ(ev.count(), 2u);
}

TEST_F(Events, RaiseWorksOnTheListAsItStoodWhenItBegan) {
    eng::Event<int> ev;
    Listener a{"a", &ev}, b{"b", &ev};
    ev.Add(&a, &Listener::RemoveSelf);
    int lateCalls = 0;
    ev.Add([&](int) {
        ev.Add([&](int) { ++lateCalls; });  // added during the raise: not called now
        ev.Remove(&b, &Listener::On);        // removed during the raise: still called now
    });
    ev.Add(&b, &Listener::On);
    ev.Invoke(3);
    EXPECT_EQ(g_log, (std::vector<std::string>{"ax3", "b3"}));
    EXPECT_EQ(lateCalls, 0);
    g_log.clear();
    // By now a and b are both gone. The lambda runs again and adds a second late listener, but
    // only the one added during the first raise is called, so lateCalls is 1.
    ev.Invoke(4);
    EXPECT_EQ(g_log, std::vector<std::string>{});
    EXPECT_EQ(lateCalls, 1);
}

TEST_F(Events, RemoveAllListenersKeepsSceneWiredActions) {
    eng::ActionList onClick;
    std::vector<std::string> ran;
    onClick.AddListener([&] { ran.push_back("code"); });
    onClick.AddPersistent([&] { ran.push_back("scene"); });
    onClick.Invoke();
    // The persistent action runs first although it was added second.
    EXPECT_EQ(ran, (std::vector<std::string>{"scene", "code"}));
    onClick.RemoveAllListeners();
    ran.clear();
    onClick.Invoke();
    EXPECT_EQ(ran, std::vector<std::string>{"scene"});
    EXPECT_EQ(onClick.GetPersistentEventCount(), 1u);

    eng::ActionListOf<bool> onValue;
    bool seen = false;
    onValue.AddListener([&](bool v) { seen = v; });
    onValue.Invoke(true);
    EXPECT_TRUE(seen);
}

}  // namespace
