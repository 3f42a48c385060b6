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

TEST_F(Triggers, DeactivatedOrDestroyedColliderLeavesWithoutReport) {
    auto& zone = Box("Zone", {0, 0, 0}, {6, 6, 6}, true);
    auto& log = zone.gameObject().AddComponent<ContactLog>();
    auto& a = Box("A", {-20, 0, 0}, {1, 1, 1});
    auto& b = Box("B", {-20, 0, 5}, {1, 1, 1});
    Step();
    a.transform().SetPosition({0, 0, 0});
    b.transform().SetPosition({1, 0, 0});
    Step(2);
    ASSERT_EQ(log.heard, (Heard{"enter:A", "enter:B"}));

    a.gameObject().SetActive(false);
    eng::Destroy(b.gameObject());
    Step(5);
    EXPECT_EQ(log.heard.size(), 2u);

    // Back on inside the zone: a fresh entry.
    a.gameObject().SetActive(true);
    Step(2);
    EXPECT_EQ(log.heard.back(), "enter:A");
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

}  // namespace
