#include <algorithm>
#include <functional>

#include "PhysicsFixture.h"

namespace {

using phys::ContactLog;
using Heard = std::vector<std::string>;

class Triggers : public phys::PhysicsTest {};

TEST_F(Triggers, KinematicBoxDrivenThroughZoneEntersAndLeavesOnce) {
    auto& zone = Box("Halte", {0, 1, 0}, {4, 2, 4}, true);
    auto& zoneLog = zone.gameObject().AddComponent<ContactLog>();
    auto& bus = Box("Bus", {-10, 1, 0}, {2, 2, 2});
    bus.gameObject().tag = "Player";
    auto& busLog = bus.gameObject().AddComponent<ContactLog>();

    // 20 m at 0.1 m a step: in through one side, out through the other.
    for (int i = 0; i < 200; ++i) {
        bus.transform().SetPosition({-10.0f + 0.1f * static_cast<float>(i + 1), 1, 0});
        Step();
    }
    EXPECT_EQ(zoneLog.heard, (Heard{"enter:Bus", "exit:Bus"}));
    EXPECT_EQ(zoneLog.tags, (Heard{"Player"}));
    EXPECT_EQ(busLog.heard, (Heard{"enter:Halte", "exit:Halte"}));
}

TEST_F(Triggers, StandingStillInsideReportsNothingMore) {
    auto& zone = Box("Zone", {0, 0, 0}, {10, 10, 10}, true);
    auto& log = zone.gameObject().AddComponent<ContactLog>();
    auto& car = Box("Car", {-20, 0, 0}, {1, 1, 1});
    Step();
    car.transform().SetPosition({0, 0, 0});  // fully inside, no face touching
    Advance(2.0);
    EXPECT_EQ(log.heard, (Heard{"enter:Car"}));
}

TEST_F(Triggers, ColliderAlreadyOverlappingWhenActivatedCountsAsEntering) {
    auto& car = Box("Car", {0, 0, 0}, {1, 1, 1});
    Step();
    // A zone switched on around the car: it enters without moving.
    eng::GameObject& zoneObject = eng::GameObject::Create("Zone", nullptr, false);
    auto& zone = zoneObject.AddComponent<eng::BoxCollider>();
    zone.size = {6, 6, 6};
    zone.isTrigger = true;
    auto& log = zoneObject.AddComponent<ContactLog>();
    car.transform().SetPosition({0.1f, 0, 0});  // the car is a moving one, not a wall
    Step(3);
    EXPECT_TRUE(log.heard.empty());
    zoneObject.SetActive(true);
    Step(3);
    EXPECT_EQ(log.heard, (Heard{"enter:Car"}));
}

// A stop's zone (a trigger below a "Stop" object), a car moved into it by code
// and a bus (a kinematic body whose hull is a child collider) standing in it.
// Every listener writes into one journal, which outlives destroyed ones.
class TriggerLeaving : public Triggers {
protected:
    ~TriggerLeaving() override { engine.reset(); }  // its last exits still go to the journal

    void BuildStop() {
        stop = &eng::GameObject::Create("Stop");
        zone = &Box("Zone", {0, 0, 0}, {12, 6, 12}, true, &stop->transform());
        Listen(zone->gameObject());
        car = &Box("Car", {-30, 0, 0}, {1, 1, 1});
        Listen(car->gameObject());
        bus = &eng::GameObject::Create("Bus");
        bus->transform().SetPosition({3, 0, 3});
        bus->AddComponent<eng::Rigidbody>().isKinematic = true;
        Listen(*bus);
        hull = &Box("Hull", {0, 0, 0}, {2, 1, 2}, false, &bus->transform());
        Listen(hull->gameObject());
        Step();
        car->transform().SetPosition({-2, 0, 0});
        Step(2);
    }
    void Listen(eng::GameObject& o) { o.AddComponent<ContactLog>().journal = &journal; }
    // The journal since the last look, sorted: pairs of one step come in id order.
    Heard Take() {
        Heard lines = journal;
        journal.clear();
        std::sort(lines.begin(), lines.end());
        return lines;
    }

public:  // for the table of cases
    Heard journal;
    eng::GameObject* stop = nullptr;
    eng::GameObject* bus = nullptr;
    eng::BoxCollider* zone = nullptr;
    eng::BoxCollider* car = nullptr;
    eng::BoxCollider* hull = nullptr;
};

TEST_F(TriggerLeaving, EveryWayOfLeavingReportsTheExitsOnceToBothSides) {
    struct Case {
        const char* what;
        std::function<void(TriggerLeaving&)> leave, back;  // no way back for a destroyed one
        Heard exits;
    };
    const Heard carExits{"Car exit:Zone", "Zone exit:Car"};
    const Heard busExits{"Bus exit:Zone", "Hull exit:Zone", "Zone exit:Hull"};
    Heard allExits = carExits;
    allExits.insert(allExits.end(), busExits.begin(), busExits.end());
    std::sort(allExits.begin(), allExits.end());
    const std::vector<Case> cases{
        {"other collider disabled", [](TriggerLeaving& t) { t.car->SetEnabled(false); },
         [](TriggerLeaving& t) { t.car->SetEnabled(true); }, carExits},
        {"other object deactivated", [](TriggerLeaving& t) { t.car->gameObject().SetActive(false); },
         [](TriggerLeaving& t) { t.car->gameObject().SetActive(true); }, carExits},
        {"other object destroyed", [](TriggerLeaving& t) { eng::Destroy(t.car->gameObject()); }, nullptr, carExits},
        {"other collider destroyed", [](TriggerLeaving& t) { eng::Destroy(*t.car); }, nullptr, carExits},
        {"child collider of a body disabled", [](TriggerLeaving& t) { t.hull->SetEnabled(false); },
         [](TriggerLeaving& t) { t.hull->SetEnabled(true); }, busExits},
        {"body's object deactivated", [](TriggerLeaving& t) { t.bus->SetActive(false); },
         [](TriggerLeaving& t) { t.bus->SetActive(true); }, busExits},
        {"body's object destroyed", [](TriggerLeaving& t) { eng::Destroy(*t.bus); }, nullptr, busExits},
        {"trigger disabled", [](TriggerLeaving& t) { t.zone->SetEnabled(false); },
         [](TriggerLeaving& t) { t.zone->SetEnabled(true); }, allExits},
        {"trigger's object deactivated", [](TriggerLeaving& t) { t.zone->gameObject().SetActive(false); },
         [](TriggerLeaving& t) { t.zone->gameObject().SetActive(true); }, allExits},
        {"trigger's parent deactivated", [](TriggerLeaving& t) { t.stop->SetActive(false); },
         [](TriggerLeaving& t) { t.stop->SetActive(true); }, allExits},
        {"trigger destroyed with its parent", [](TriggerLeaving& t) { eng::Destroy(*t.stop); }, nullptr, allExits},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.reset();
        journal.clear();
        engine = std::make_unique<eng::Engine>();
        BuildStop();
        ASSERT_EQ(Take(), (Heard{"Bus enter:Zone", "Car enter:Zone", "Hull enter:Zone", "Zone enter:Car",
                                 "Zone enter:Hull"}));
        c.leave(*this);
        if (c.back) {
            EXPECT_EQ(journal.size(), c.exits.size()) << "switching off is heard at once";
        }
        Step();  // a destroyed one goes at the end of this frame
        EXPECT_EQ(Take(), c.exits);
        Step(5);
        EXPECT_TRUE(Take().empty()) << "heard once, and not entered again";
        if (!c.back) continue;
        c.back(*this);
        Step(2);
        Heard enters = c.exits;
        for (std::string& line : enters) line.replace(line.find("exit:"), 5, "enter:");
        std::sort(enters.begin(), enters.end());
        EXPECT_EQ(Take(), enters) << "back on inside the zone: a fresh entry";
    }
}

// Switches its target's object off when its own collider is entered (or left), once,
// as a gate that closes a lane.
struct SwitchOffOnEnter : eng::Component {
    eng::Collider* target = nullptr;
    void OnTriggerEnter(eng::Collider&) override { SwitchOff(); }
    void SwitchOff() {
        if (target) target->gameObject().SetActive(false);
        target = nullptr;
    }
};
struct SwitchOffOnExit : SwitchOffOnEnter {
    void OnTriggerEnter(eng::Collider&) override {}
    void OnTriggerExit(eng::Collider&) override { SwitchOff(); }
};

TEST_F(Triggers, ExitHeardOnLeavingMaySwitchOffAnotherWhoseExitFollows) {
    auto& zone = Box("Zone", {0, 0, 0}, {6, 6, 6}, true);
    auto& log = zone.gameObject().AddComponent<ContactLog>();
    auto& first = Box("First", {-20, 0, 0}, {1, 1, 1});
    auto& second = Box("Second", {-20, 0, 5}, {1, 1, 1});
    auto& secondLog = second.gameObject().AddComponent<ContactLog>();
    Step();
    first.transform().SetPosition({0, 0, 0});
    second.transform().SetPosition({1, 0, 0});
    Step(2);
    ASSERT_EQ(log.heard, (Heard{"enter:First", "enter:Second"}));
    zone.gameObject().AddComponent<SwitchOffOnExit>().target = &second;
    first.SetEnabled(false);  // the zone hears it leave, and switches the second car off in turn
    EXPECT_EQ(log.heard, (Heard{"enter:First", "enter:Second", "exit:First", "exit:Second"}));
    EXPECT_EQ(secondLog.heard, (Heard{"enter:Zone", "exit:Zone"}));
    Step(3);
    EXPECT_EQ(log.heard.size(), 4u);
}

TEST_F(Triggers, ColliderSwitchedOffByAnEnterOfTheSameStepIsNeverHalfReported) {
    // Two cars drive into the zone in the same step; the first one's entry switches the
    // second off before its own entry is delivered: it was never heard inside, so no exit.
    auto& zone = Box("Zone", {0, 0, 0}, {6, 6, 6}, true);
    auto& log = zone.gameObject().AddComponent<ContactLog>();
    auto& first = Box("First", {-20, 0, 0}, {1, 1, 1});
    auto& second = Box("Second", {-20, 0, 5}, {1, 1, 1});
    auto& secondLog = second.gameObject().AddComponent<ContactLog>();
    zone.gameObject().AddComponent<SwitchOffOnEnter>().target = &second;
    Step();
    first.transform().SetPosition({0, 0, 0});
    second.transform().SetPosition({1, 0, 0});
    Step(3);
    EXPECT_EQ(log.heard, (Heard{"enter:First"}));
    EXPECT_TRUE(secondLog.heard.empty());
    second.gameObject().SetActive(true);
    Step(2);
    EXPECT_EQ(log.heard, (Heard{"enter:First", "enter:Second"}));
}

TEST_F(Triggers, ExitOfTheSameStepIsStillHeardWhenAnEarlierCallbackSwitchesItsColliderOff) {
    // In one step Arriving drives in and Leaving drives out; the arrival switches Leaving
    // off before its exit is delivered. The exit comes then, once.
    auto& zone = Box("Zone", {0, 0, 0}, {6, 6, 6}, true);
    auto& log = zone.gameObject().AddComponent<ContactLog>();
    auto& arriving = Box("Arriving", {-20, 0, 0}, {1, 1, 1});  // the lower id: its change comes first
    auto& leaving = Box("Leaving", {-20, 0, 5}, {1, 1, 1});
    auto& leavingLog = leaving.gameObject().AddComponent<ContactLog>();
    Step();
    leaving.transform().SetPosition({0, 0, 0});
    Step(2);
    ASSERT_EQ(log.heard, (Heard{"enter:Leaving"}));
    zone.gameObject().AddComponent<SwitchOffOnEnter>().target = &leaving;
    arriving.transform().SetPosition({0, 0, 0});
    leaving.transform().SetPosition({-20, 0, 0});
    Step(3);
    EXPECT_EQ(log.heard, (Heard{"enter:Leaving", "enter:Arriving", "exit:Leaving"}));
    EXPECT_EQ(leavingLog.heard, (Heard{"enter:Zone", "exit:Zone"}));
}

TEST_F(Triggers, ChildColliderReportsToItsObjectAndItsBody) {
    Ground();
    auto& zone = Box("Stop", {0, 1, 0}, {4, 2, 4}, true);
    auto& zoneLog = zone.gameObject().AddComponent<ContactLog>();

    eng::GameObject& bus = eng::GameObject::Create("BusRoot");
    bus.transform().SetPosition({0, 1.5f, 0});
    auto& body = bus.AddComponent<eng::Rigidbody>();
    body.mass = 1000;
    auto& busLog = bus.AddComponent<ContactLog>();
    auto& hull = Box("Hull", {0, 0, 0}, {2, 1, 2}, false, &bus.transform());
    auto& hullLog = hull.gameObject().AddComponent<ContactLog>();
    // A trigger riding on the body, as a bus carries its own detector.
    auto& sensor = Box("Sensor", {0, 0, 1.2f}, {0.5f, 0.5f, 0.5f}, true, &bus.transform());
    auto& sensorLog = sensor.gameObject().AddComponent<ContactLog>();
    sensorLog.SetEnabled(false);  // a disabled script still hears contacts

    Step(60);  // lands on the ground inside the zone
    EXPECT_EQ(hull.attachedRigidbody(), &body);
    EXPECT_EQ(sensor.attachedRigidbody(), &body);
    EXPECT_EQ(zoneLog.heard, (Heard{"enter:Hull", "enter:Sensor"}));
    EXPECT_EQ(hullLog.heard, (Heard{"enter:Stop", "hit:Ground"}));
    EXPECT_EQ(sensorLog.heard, (Heard{"enter:Stop"}));
    // The body's object hears both, and also the hull landing on the ground.
    EXPECT_EQ(std::count(busLog.heard.begin(), busLog.heard.end(), "enter:Stop"), 2);
    EXPECT_EQ(std::count(busLog.heard.begin(), busLog.heard.end(), "hit:Ground"), 1);

    // Driven out of the zone, the riding trigger follows the body out.
    body.SetVelocity({0, 0, 10});
    Advance(1.5);
    EXPECT_EQ(zoneLog.heard, (Heard{"enter:Hull", "enter:Sensor", "exit:Sensor", "exit:Hull"}));
}

TEST_F(Triggers, IgnoredLayerPairNeverMeets) {
    eng::LayerMask::SetLayerName(8, "Car");
    eng::LayerMask::SetLayerName(9, "Zone");
    eng::Physics::IgnoreLayerCollision(8, 9, true);
    auto& zone = Box("Zone", {0, 0, 0}, {6, 6, 6}, true);
    zone.gameObject().layer = 9;
    auto& log = zone.gameObject().AddComponent<ContactLog>();
    auto& car = Box("Car", {-20, 0, 0}, {1, 1, 1});
    car.gameObject().layer = 8;
    Step();
    car.transform().SetPosition({0, 0, 0});
    Step(3);
    EXPECT_TRUE(log.heard.empty());
    // Allowed again, the car is found where it stands.
    eng::Physics::IgnoreLayerCollision(8, 9, false);
    Step(3);
    EXPECT_EQ(log.heard, (Heard{"enter:Car"}));
}

// A spawner on a zone of a streamed-in map makes its cars when something drives in:
// they belong to the map, not to whichever scene is active.
struct SpawnOnEnter : eng::Component {
    void OnTriggerEnter(eng::Collider&) override { eng::GameObject::Create("Spawned car"); }
};

TEST_F(Triggers, ObjectsMadeInATriggerCallbackBelongToTheListenersScene) {
    eng::SceneManager::Register("TriggerHub", [](eng::Scene&) {});
    eng::SceneManager::Register("TriggerMap", [](eng::Scene&) {
        eng::GameObject& zone = eng::GameObject::Create("Spawn zone");
        auto& box = zone.AddComponent<eng::BoxCollider>();
        box.size = {4, 4, 4};
        box.isTrigger = true;
        zone.AddComponent<SpawnOnEnter>();
    });
    eng::SceneManager::LoadScene("TriggerHub");
    eng::SceneManager::LoadScene("TriggerMap", eng::LoadSceneMode::Additive);
    Frame();
    ASSERT_EQ(eng::SceneManager::GetActiveScene()->name(), "TriggerHub");
    auto& bus = Box("Bus", {-20, 0, 0}, {1, 1, 1});
    Step();
    bus.transform().SetPosition({0, 0, 0});  // driven in by code
    Step(3);
    eng::GameObject* car = eng::GameObject::Find("Spawned car");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->scene().name(), "TriggerMap");
}

}  // namespace
