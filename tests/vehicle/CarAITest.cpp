#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/vehicle/BrakeZone.h"
#include "platform/vehicle/CarAI.h"
#include "platform/vehicle/TestVehicle.h"
#include "platform/vehicle/WaypointsContainer.h"
#include "vehicle/VehicleFixture.h"

namespace {

using eng::CarAI;
using eng::CarController;
using eng::Vector3;
using test::VehicleTest;

// The points become children in the order given, and all are in place before the container is
// added. The tests rely on that order when they compare waypoint indices.
eng::WaypointsContainer& Route(const std::vector<Vector3>& points) {
    eng::GameObject& route = eng::GameObject::Create("Route");
    for (size_t i = 0; i < points.size(); ++i) {
        eng::GameObject& p = eng::GameObject::Create("Point" + std::to_string(i), &route.transform());
        p.transform().SetPosition(points[i]);
    }
    return route.AddComponent<eng::WaypointsContainer>();
}

TEST_F(VehicleTest, AIDriverLapsAFourPointLoop) {
    CarController& bus = Bus();
    CarAI& ai = bus.gameObject().AddComponent<CarAI>();
    ai.waypointsContainer = &Route({{0, 0, 80}, {80, 0, 80}, {80, 0, 0}, {0, 0, 0}});
    ai.nextWaypointPassRadius = 12;
    EXPECT_TRUE(bus.AIController);

    // Starts with the current index, so only later changes are appended and the expected list
    // begins with 0.
    std::vector<int> visited{ai.currentWaypoint};
    float farthest = 0.0f;
    const float took = RunUntil(
        [&] {
            if (ai.currentWaypoint != visited.back()) visited.push_back(ai.currentWaypoint);
            const Vector3 p = bus.transform().position();
            // Measures the larger offset from the loop's centre (40, 40) along either axis. The
            // route's sides lie 40 m out, so the limit of 75 leaves 35 m for wide turns.
            farthest = std::max({farthest, std::fabs(p.x - 40.0f), std::fabs(p.z - 40.0f)});
            return ai.lap >= 1;
        },
        120.0f);
    // RunUntil gives back the time it used, so a result at the limit means that the condition was
    // never met.
    EXPECT_LT(took, 120.0f) << "no lap";
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3, 0}));
    EXPECT_LT(farthest, 75.0f) << "the bus wandered off the loop";
    EXPECT_GT(bus.speed, 5.0f);
}

TEST_F(VehicleTest, AIDriverSlowsInsideABrakeZoneAndSpeedsUpAfter) {
    struct Case {
        float target;
        float lowest, highest;  // speed band well inside the zone
    };
    const Case cases[] = {{15.0f, 5.0f, 20.0f}, {0.0f, 0.0f, 0.5f}};
    // Both buses run at once in lanes 60 m apart. Each zone is 10 m wide, so it touches only the
    // bus of its own lane.
    float x = -60.0f;
    struct Run {
        CarController* bus;
        CarAI* ai;
    };
    std::vector<Run> runs;
    for (const Case& c : cases) {
        CarController& bus = eng::BusRig::Build("Bus", {x, 0.2f, -300.0f});
        CarAI& ai = bus.gameObject().AddComponent<CarAI>();
        ai.waypointsContainer = &Route({{x, 0, 150}, {x, 0, 380}});
        eng::GameObject& zone = eng::GameObject::Create("Zone");
        // Centred at z = 60 and 120 m long, the zone spans z = 0 to 120. The bus starts at z =
        // -300 and has 300 m to gain speed.
        zone.transform().SetPosition({x, 1.5f, 60.0f});
        auto& volume = zone.AddComponent<eng::BoxCollider>();
        volume.isTrigger = true;
        volume.size = {10.0f, 3.0f, 120.0f};
        zone.AddComponent<eng::BrakeZone>().targetSpeed = c.target;
        runs.push_back({&bus, &ai});
        x += 60.0f;
    }
    // A negative entry means that the bus has not reached the zone yet.
    std::vector<float> atEntry(runs.size(), -1.0f);
    std::vector<float> deepIn(runs.size(), -1.0f);
    RunUntil(
        [&] {
            bool all = true;
            for (size_t i = 0; i < runs.size(); ++i) {
                const float z = runs[i].bus->transform().position().z;
                // Records the speed only at the first check past z = 0, before the driver has had
                // much time to brake.
                if (atEntry[i] < 0.0f && z > 0.0f) atEntry[i] = runs[i].bus->speed;
                if (runs[i].ai->inBrakeZone) {
                    // Checked inside the condition so that it holds throughout the approach, not
                    // just at the end.
                    EXPECT_EQ(runs[i].ai->maximumSpeedInBrakeZone, cases[i].target);
                }
                all = all && atEntry[i] >= 0.0f;
            }
            return all;
        },
        60.0f);
    Advance(20.0);
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(cases[i].target);
        EXPECT_GT(atEntry[i], 25.0f) << "the zone should be met at speed";
        // Both buses must still be inside after the twenty seconds, or the speed bands below would
        // measure the wrong stretch.
        EXPECT_TRUE(runs[i].ai->inBrakeZone);
        EXPECT_GE(runs[i].bus->speed, cases[i].lowest);
        EXPECT_LE(runs[i].bus->speed, cases[i].highest);
    }
    // The slow zone is crossed; outside it the driver clears the zone and gains speed.
    RunUntil([&] { return runs[0].bus->transform().position().z > 140.0f; }, 60.0f);
    // At z = 140 the bus is 20 m past the zone's end, and leaving it must have reset both the flag
    // and the speed limit.
    EXPECT_FALSE(runs[0].ai->inBrakeZone);
    EXPECT_EQ(runs[0].ai->maximumSpeedInBrakeZone, 0.0f);
    EXPECT_GT(runs[0].bus->speed, 20.0f);
    EXPECT_LT(runs[1].bus->transform().position().z, 120.0f) << "a zero target holds the bus inside";
    EXPECT_LT(runs[1].bus->speed, 0.5f);
}

TEST_F(VehicleTest, RaysSteerAwayFromTheNearestObstacleThatIsNotOwn) {
    eng::GameObject& car = eng::GameObject::Create("Car");
    car.AddComponent<eng::TestVehicle>();
    CarAI& ai = car.AddComponent<CarAI>();
    // A part of the car itself in front of the rays, which they must see through.
    eng::GameObject& bumper = eng::GameObject::Create("Bumper", &car.transform());
    bumper.transform().SetLocalPosition({0.0f, 1.0f, 2.5f});
    // Spans z = 2.25 to 2.75 right ahead of the car, nearer than the post in every case, so a ray
    // stopped by it would spoil the expected values.
    bumper.AddComponent<eng::BoxCollider>().size = {3.0f, 1.0f, 0.5f};
    eng::GameObject& post = Block("Post", {0.0f, 1.0f, 0.0f}, {0.5f, 2.0f, 0.5f});

    struct Case {
        float along;  // metres along the +7° ray to the post's face
        float rayInput;
        bool steersAlone;
    };
    // Both values fit a correction of 1 - distance / 20, negative for an obstacle on the right: 1
    // - 5 / 20 = 0.75 and 1 - 15 / 20 = 0.25. Only the near post makes the driver ignore its
    // waypoint.
    const Case cases[] = {{5.0f, -0.75f, true}, {15.0f, -0.25f, false}};
    const Vector3 ray = eng::Quat::AngleAxis(7.0f, eng::Vec::up) * eng::Vec::forward;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.along);
        // The post is 0.5 m deep, so its centre goes 0.25 m further out to put the near face at
        // the stated distance. Turning the post to the ray below makes the ray meet that face
        // squarely.
        Vector3 at = ray * (c.along + 0.25f);
        at.y = 1.0f;
        post.transform().SetPosition(at);
        post.transform().SetRotation(eng::Quat::LookRotation(ray));
        Advance(0.1);  // a few steps: a still scene reads the same each step
        EXPECT_TRUE(ai.raycasting);
        EXPECT_NEAR(ai.rayInput, c.rayInput, 0.02f);
        EXPECT_EQ(ai.ignoreWaypointNow, c.steersAlone);
        EXPECT_FALSE(ai.inBrakeZone);
    }

    // Blocked on both tight rays: brake, and keep the last correction.
    post.transform().SetPosition({0.0f, 1.0f, 10.0f});
    post.transform().SetRotation(eng::Quat::identity);
    // At about 10 m a ray 7° off centre is only some 1.2 m to the side, so a block reaching 3 m
    // each way stops the rays on both sides.
    post.GetComponent<eng::BoxCollider>()->size = {6.0f, 2.0f, 0.5f};
    const float kept = ai.rayInput;
    Advance(0.1);
    EXPECT_TRUE(ai.inBrakeZone);
    EXPECT_EQ(ai.maximumSpeedInBrakeZone, 0.0f);
    EXPECT_EQ(ai.rayInput, kept);
}

// A driver that sees nothing: only its stuck handling gets it off a wall.
class BlindDriver : public CarAI {
public:
    std::vector<std::string> calls;
    int32_t reversingSeen = 0;

protected:
    // Does not call the base, so no obstacle is ever sensed and steering round the wall is ruled
    // out.
    void FixedRaycasts() override { calls.push_back("rays"); }
    void Resetting() override {
        calls.push_back("reset");
        // The base step has to run, because it is what puts the bus into reverse.
        CarAI::Resetting();
        if (carController->direction == -1) ++reversingSeen;
    }
};

TEST_F(VehicleTest, AStuckDriverBacksUpForAWhileThroughTheOverridableSteps) {
    CarController& bus = Bus();
    // The wall's near face is at z = 11.5, between the bus and its only waypoint at z = 200, so
    // the bus keeps pushing against it.
    Block("Wall", {0.0f, 1.5f, 12.0f}, {20.0f, 3.0f, 1.0f});
    BlindDriver& ai = bus.gameObject().AddComponent<BlindDriver>();
    ai.waypointsContainer = &Route({{0, 0, 200}});

    bus.canControl = false;
    Advance(0.5);
    EXPECT_TRUE(ai.calls.empty()) << "no driving while the vehicle takes no control";
    bus.canControl = true;

    Frame(0.02f);
    // Two calls mean that exactly one physics step ran, with sensing before the stuck check.
    ASSERT_EQ(ai.calls.size(), 2u);
    EXPECT_EQ(ai.calls[0], "rays");
    EXPECT_EQ(ai.calls[1], "reset");

    const float reversedAt = RunUntil([&] { return bus.direction == -1; }, 20.0f);
    EXPECT_LT(reversedAt, 20.0f) << "never backed up";
    const float zWhenStuck = bus.transform().position().z;
    const float backFor = RunUntil([&] { return bus.direction == 1; }, 10.0f);
    // Reversing is timed from the change to -1 until the change back to 1; the tolerance allows
    // for the length of a physics step.
    EXPECT_NEAR(backFor, ai.reverseTime, 0.05f);
    EXPECT_LT(bus.transform().position().z, zWhenStuck - 0.5f) << "reversing should move the bus back";
}

TEST_F(VehicleTest, ADriverAddedSwitchedOffLeavesThePlayerDriving) {
    CarController& bus = Bus();
    CarAI& ai = bus.gameObject().AddComponent<CarAI>();
    ai.SetEnabled(false);
    ai.SetEnabled(true);
    EXPECT_TRUE(bus.AIController);

    // Created inactive, so the driver can be switched off before it is ever enabled. The vehicle
    // must then never be marked as AI driven.
    eng::GameObject& other = eng::GameObject::Create("Parked", nullptr, false);
    CarController& parked = other.AddComponent<CarController>();
    other.AddComponent<CarAI>().SetEnabled(false);
    other.SetActive(true);
    EXPECT_FALSE(parked.AIController);
}

TEST_F(VehicleTest, ADriverWithoutWaypointsStandsStill) {
    CarController& bus = Bus();
    CarAI& ai = bus.gameObject().AddComponent<CarAI>();
    Advance(3.0);
    // With no route the driver holds the brake fully on instead of letting the bus roll.
    EXPECT_EQ(ai.brakeInput, 1.0f);
    EXPECT_EQ(bus.gasInput, 0.0f);
    EXPECT_LT(bus.speed, 0.5f);
}

TEST_F(VehicleTest, TestVehicleHoldsItsCommandedSpeedAndGear) {
    eng::GameObject& o = eng::GameObject::Create("Stand-in");
    eng::TestVehicle& v = o.AddComponent<eng::TestVehicle>();
    v.Hold(60.0f, 3);
    EXPECT_EQ(v.speed, 60.0f);
    // Neither the brake nor the loss of control may change the speed being held.
    v.brakeInput = 1.0f;
    v.canControl = false;
    v.moveObject = true;
    eng::Input::FeedKeyDown(eng::KeyCode::W);  // a stand-in reads no keys
    Advance(10.0);
    // Input is shared by the whole program, so the key must not stay down for later tests.
    eng::Input::Reset();
    EXPECT_EQ(v.brakeInput, 1.0f);
    EXPECT_EQ(v.gasInput, 0.0f);
    EXPECT_EQ(v.speed, 60.0f);
    EXPECT_EQ(v.currentGear, 3);
    // The speed is in km/h: 60 / 3.6 = 16.67 m/s, or about 167 m in ten seconds.
    EXPECT_NEAR(o.transform().position().z, 60.0f / 3.6f * 10.0f, 1.0f);
    EXPECT_FALSE(log.Contains("cannot drive"));
}

}  // namespace
