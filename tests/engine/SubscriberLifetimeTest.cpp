// Events and action lists outlive their subscribers: a destroyed subscriber is
// never called again, however it was destroyed, and its entry goes.
#include <string>
#include <vector>

#include "platform/engine/ActionList.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Event.h"
#include "support/EngineFixture.h"

namespace {

// What the handlers report, in the order they were called.
std::vector<std::string> g_heard;

// Outlives every scene, like a static event of a game class.
eng::Event<int> g_onFare;
eng::ActionList g_onDoorOpen;

// Subscribes with itself as the owner and does not take itself off again, so its entries can only
// go if the lists notice that the owner was destroyed.
struct Passenger : eng::Component {
    // Read when a handler runs, so a test may set it after AddComponent has already subscribed the
    // component.
    std::string id = "p";
    void OnEnable() override {
        g_onFare.Add(this, &Passenger::Pay);
        g_onDoorOpen.AddListener(this, &Passenger::Board);
    }
    void Pay(int fare) { g_heard.push_back(id + " pays " + std::to_string(fare)); }
    void Board() { g_heard.push_back(id + " boards"); }
};

// Raises the event from its OnDestroy, reaching whoever is still subscribed.
struct Announcer : eng::Component {
    void OnDestroy() override {
        g_heard.push_back("announce");
        g_onFare.Invoke(7);
        g_onDoorOpen.Invoke();
    }
};

// Takes itself off in OnDestroy, as careful game code does.
struct TidyPassenger : Passenger {
    void OnDestroy() override {
        // The entries were added from Passenger code with a Passenger pointer, so the removal
        // passes the same pointer type and the same members.
        Passenger* self = this;
        g_onFare.Remove(self, &Passenger::Pay);
        g_onDoorOpen.RemoveListener(self, &Passenger::Board);
    }
};

class SubscriberLifetime : public test::EngineTest {
protected:
    // The lists are globals that outlive a test, so they are emptied at both ends. ActionList is
    // emptied by assigning a new one.
    SubscriberLifetime() {
        g_heard.clear();
        g_onFare.Clear();
        g_onDoorOpen = eng::ActionList();
    }
    // Runs before the EngineTest base is torn down, so no entry from this test is left on the
    // lists by then.
    ~SubscriberLifetime() override {
        g_onFare.Clear();
        g_onDoorOpen = eng::ActionList();
    }
    // Raises both lists and expects silence. The counts are read after the raises, so an entry
    // that is dropped only during a raise passes as well. Leaves g_heard empty for whatever the
    // test does next.
    void ExpectNobodyHears() {
        g_heard.clear();
        g_onFare.Invoke(3);
        g_onDoorOpen.Invoke();
        EXPECT_EQ(g_heard, std::vector<std::string>{});
        EXPECT_EQ(g_onFare.count(), 0u);
        EXPECT_EQ(g_onDoorOpen.count(), 0u);
    }
};

TEST_F(SubscriberLifetime, ADestroyedSubscriberIsNotCalledAndItsEntryGoes) {
    // One way for a subscriber to die. The function gets both the passenger and its parent and
    // uses the one it needs; the lambdas capture nothing, so they convert to plain function
    // pointers.
    struct Way {
        const char* name;
        void (*destroy)(Passenger& p, eng::GameObject& parent);
    };
    const Way ways[] = {
        {"its object destroyed", [](Passenger& p, eng::GameObject&) { eng::Destroy(p.gameObject()); }},
        {"the component destroyed", [](Passenger& p, eng::GameObject&) { eng::Destroy(p); }},
        {"its parent destroyed", [](Passenger&, eng::GameObject& parent) { eng::Destroy(parent); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        auto& parent = eng::GameObject::Create("Bus");
        eng::Ref<eng::GameObject> parentRef(parent);
        auto& seat = eng::GameObject::Create("Seat", &parent.transform());
        Passenger& p = seat.AddComponent<Passenger>();
        g_onFare.Invoke(1);
        // Holds in later rounds as well: g_heard was left empty, and a passenger surviving from an
        // earlier round would add a second line.
        EXPECT_EQ(g_heard, std::vector<std::string>{"p pays 1"});
        way.destroy(p, parent);
        Frame();
        ExpectNobodyHears();
        // After the first two ways the bus is still alive and has to go before the next round.
        // After the third it is already destroyed, and the reference reads none.
        if (parentRef) eng::Destroy(*parentRef);
        Frame();
    }
}

TEST_F(SubscriberLifetime, SubscribersOfAnUnloadedOrReplacedSceneAreNotCalled) {
    eng::SceneManager::Register("LifetimeStop", [](eng::Scene&) {
        eng::GameObject::Create("Waiting").AddComponent<Passenger>().id = "stop";
    });
    eng::SceneManager::Register("LifetimeTerminal", [](eng::Scene&) { eng::GameObject::Create("Hall"); });

    eng::SceneManager::LoadScene("LifetimeStop", eng::LoadSceneMode::Additive);
    Frame();
    // The frame loaded the scene and enabled its passenger, so there is an entry that the unload
    // can take away.
    EXPECT_EQ(g_onFare.count(), 1u);
    eng::SceneManager::UnloadSceneAsync("LifetimeStop");
    Frame();
    ExpectNobodyHears();

    eng::SceneManager::LoadScene("LifetimeStop");
    Frame();
    EXPECT_EQ(g_onFare.count(), 1u);
    eng::SceneManager::LoadScene("LifetimeTerminal");  // Single: replaces the stop
    Frame();
    ExpectNobodyHears();
}

TEST_F(SubscriberLifetime, ARaiseUnderWaySkipsSubscribersTheSameDestructionTook) {
    // The announcer's OnDestroy raises while the passengers die in the same
    // frame: the raise began with them on the list, yet none is called, not
    // even the one whose OnDestroy takes itself off only later.
    auto& bus = eng::GameObject::Create("Bus");
    bus.AddComponent<Announcer>();
    auto& rider = eng::GameObject::Create("Rider");
    rider.AddComponent<Passenger>().id = "rider";
    auto& tidy = eng::GameObject::Create("Tidy");
    tidy.AddComponent<TidyPassenger>().id = "tidy";
    auto& child = eng::GameObject::Create("Child", &bus.transform());
    child.AddComponent<Passenger>().id = "child";
    auto& stays = eng::GameObject::Create("Stays");
    stays.AddComponent<Passenger>().id = "stays";

    // All three are marked before the frame destroys anything, so when the announcer raises,
    // child, rider and tidy are already dying even if their own OnDestroy has not run.
    eng::Destroy(bus);
    eng::Destroy(rider);
    eng::Destroy(tidy);
    Frame();
    // Four passengers were subscribed, but only the survivor answers, once for each list. The
    // announcer raises with a fare of 7.
    EXPECT_EQ(g_heard, (std::vector<std::string>{"announce", "stays pays 7", "stays boards"}));
    EXPECT_EQ(g_onFare.count(), 1u);
    EXPECT_EQ(g_onDoorOpen.count(), 1u);
}

TEST_F(SubscriberLifetime, ACallableAddedWithAnOwnerGoesWithIt) {
    struct Till : eng::Component {
        int takings = 0;
        void Awake() override {
            // The owner passed first is what ties the entry to the component; a lambda's captured
            // this is hidden from the event.
            g_onFare.Add(this, [this](int fare) { takings += fare; });
        }
    };
    auto& kiosk = eng::GameObject::Create("Kiosk");
    kiosk.AddComponent<Till>();
    int unowned = 0;
    // Has no owner, so no destruction takes it off. It refers to a local of this test, and the
    // Clear in the fixture's destructor removes it from the global event.
    g_onFare.Add([&](int fare) { unowned += fare; });
    g_onFare.Invoke(2);
    EXPECT_EQ(kiosk.GetComponent<Till>()->takings, 2);
    eng::Destroy(kiosk);
    Frame();
    g_onFare.Invoke(5);  // would write into the freed till if it were still listed
    // 2 from the first raise and 5 from the second: the callable without an owner heard both.
    EXPECT_EQ(unowned, 7);
    EXPECT_EQ(g_onFare.count(), 1u);
}

TEST_F(SubscriberLifetime, SceneUnloadedListenersInTheUnloadedSceneAreNotCalled) {
    struct Watcher : eng::Component {
        void Awake() override { eng::SceneManager::sceneUnloaded.Add(this, &Watcher::Seen); }
        void Seen(eng::Scene& s) { g_heard.push_back("seen " + s.name()); }
    };
    eng::SceneManager::Register("LifetimeWatched", [](eng::Scene&) {
        eng::GameObject::Create("Watcher").AddComponent<Watcher>();
    });
    eng::SceneManager::LoadScene("LifetimeWatched", eng::LoadSceneMode::Additive);
    // The watcher subscribes in Awake, so a frame must wake the scene before it is unloaded.
    Frame();
    eng::SceneManager::UnloadSceneAsync("LifetimeWatched");
    Frame();
    // The watcher belongs to the scene being unloaded; had it been called, there would be a line
    // with that scene's name.
    EXPECT_EQ(g_heard, std::vector<std::string>{});
    EXPECT_EQ(eng::SceneManager::sceneUnloaded.count(), 0u);
}

}  // namespace
