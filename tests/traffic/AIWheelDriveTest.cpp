// The traffic car's driver: what its rays do to torque and brakes, how it
// steers to its waypoint and which wheels its motor drives, then whole cars
// following lanes, stopping for obstacles, and giving themselves back.
#include <cmath>
#include <string>

#include "platform/engine/Math.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "traffic/TrafficCarFixture.h"
#include "util/ObjectPool.h"

namespace {

using eng::Vector3;
using game::AIWheelDrive;
using game::DriveType;

// Adds the hand-stepped car and the angled obstacle to the traffic car fixture. Tests of single
// steps start from StandingCar, while tests of whole drives use Car on a lane and let the engine
// run the driver.
class AIWheelDriveTest : public test::TrafficCarTest {
protected:
    // A car standing at (x, 0, 0) facing +z with a waypoint far ahead, its
    // driver switched off so each test steps it by hand.
    AIWheelDrive& StandingCar(float x = 0.0f) {
        game::Waypoint& far = Point({x, 0.0f, 200.0f});
        game::Waypoint& from = Point({x, 0.0f, 0.0f});
        // Linked before the car is placed, because a point with no next target is a dead end and
        // gets no car.
        from.nextTargets = {&far};
        AIWheelDrive& car = Car(from);
        car.SetEnabled(false);
        // With the driver off nothing else holds the car, so its wheels are braked by hand. Tests
        // that expect a brake torque of zero rely on this start, since they show that the brakes
        // were really released.
        for (const auto& w : car.wheels) w->motorTorque = 0.0f, w->brakeTorque = car.brakeTorque;
        return car;
    }
    // Something `distance` metres from the sensor along a ray at `degrees`.
    static void ObstacleAt(const AIWheelDrive& car, float degrees, float distance) {
        // The angle turns about the car's own up axis from its forward direction: negative is
        // left, positive is right, 0 is straight ahead.
        const eng::Transform& t = car.transform();
        const Vector3 along = eng::Quat::AngleAxis(degrees, t.up()) * t.forward();
        Obstacle(SensorPoint(car) + along * distance, {0.6f, 2.0f, 0.6f});
    }
};

// One row of the sensor table: the surroundings, the state the previous frame left behind, and
// what Sensor should make of them. The earlier state belongs here because some results depend on
// it, such as brakes that stay as they were once the car has stopped.
struct SensorCase {
    const char* name;
    bool canAvoid;
    float obstacleAngle;     // degrees; NAN: nothing there
    float obstacleDistance;  // metres from the sensor
    float speed;             // km/h, as last measured
    float lastSteer;         // degrees, as the last frame's steering left it
    bool brakingBefore;
    float torqueBefore;
    float torque;            // expected; < 0: maxTorque
    bool braking;
    float arriveDistance;
};

// Stands for the car's maxTorque in the expected column. Any negative value would do, as no row
// expects a negative torque.
constexpr float kFull = -1.0f;
// Has to be tested with std::isnan, since NAN compares unequal even to itself. Zero could not
// serve, because it is the angle of an obstacle straight ahead.
constexpr float kNothing = NAN;

// Neighbouring rows pin the limits from both sides. An obstacle at 6 m is seen and one at 14 m is
// not. Steering of 16 degrees cuts the torque at 15 km/h but not at 9, and 14 degrees does not cut
// it at 15. In the avoiding row the odd torque of 123 shows that Sensor left the value alone, not
// that it computed the same one.
const SensorCase kSensorCases[] = {
    {"obstacle ahead while rolling: motor off, brakes on", false, 0.0f, 6.0f, 5.0f, 0.0f, false, 300.0f, 0.0f, true, 5.0f},
    {"obstacle at the front left corner", false, -25.0f, 2.0f, 5.0f, 0.0f, false, 300.0f, 0.0f, true, 5.0f},
    {"obstacle at the front right corner", false, 25.0f, 2.0f, 5.0f, 0.0f, false, 300.0f, 0.0f, true, 5.0f},
    {"stopped, obstacle still there, brakes were on", false, 0.0f, 6.0f, 0.0f, 0.0f, true, 0.0f, 0.0f, true, 5.0f},
    {"stopped, obstacle still there, brakes were off", false, 0.0f, 6.0f, 0.0f, 0.0f, false, 0.0f, 0.0f, false, 5.0f},
    {"obstacle gone: brakes off, full torque", false, kNothing, 0.0f, 0.0f, 0.0f, true, 0.0f, kFull, false, 5.0f},
    {"obstacle beyond the long ray", false, 0.0f, 14.0f, 5.0f, 0.0f, true, 0.0f, kFull, false, 5.0f},
    {"sharp turn at 15 km/h: coasting", false, kNothing, 0.0f, 15.0f, 16.0f, false, 300.0f, 0.0f, false, 5.0f},
    {"sharp turn at 9 km/h: full torque", false, kNothing, 0.0f, 9.0f, 16.0f, false, 0.0f, kFull, false, 5.0f},
    {"gentle turn at 15 km/h: full torque", false, kNothing, 0.0f, 15.0f, 14.0f, false, 0.0f, kFull, false, 5.0f},
    {"at maxSpeed: motor off", false, kNothing, 0.0f, 20.0f, 0.0f, false, 300.0f, 0.0f, false, 5.0f},
    {"avoiding, front ray hits: arrive distance 15 m, torque and brakes kept", true, 7.0f, 6.0f, 5.0f, 0.0f, true,
     123.0f, 123.0f, true, 15.0f},
    {"avoiding, side ray hits", true, -80.0f, 1.5f, 5.0f, 0.0f, false, 0.0f, 0.0f, false, 15.0f},
    {"avoiding layout, nothing there", true, kNothing, 0.0f, 5.0f, 0.0f, true, 0.0f, kFull, false, 5.0f},
};

TEST_F(AIWheelDriveTest, SensorSetsTorqueBrakesAndArriveDistanceAsTheRaysSee) {
    float x = 0.0f;
    for (const SensorCase& c : kSensorCases) {
        SCOPED_TRACE(c.name);
        AIWheelDrive& car = StandingCar(x += 20.0f);  // each beside the last, out of its rays
        // The limits are fixed here because the rows are written against them: the row at 20 km/h
        // is exactly at maxSpeed, and full torque comes out as 300.
        car.maxSpeed = 20.0f;
        car.maxTorque = 300.0f;
        car.maxAngle = 30.0f;
        car.canAvoid = c.canAvoid;
        if (!std::isnan(c.obstacleAngle)) ObstacleAt(car, c.obstacleAngle, c.obstacleDistance);
        // Written by hand in place of a previous frame, and before Sensor runs, because Sensor
        // reads them.
        car.currentSpeed = c.speed;
        car.targetSteerAngle = c.lastSteer;
        car.braking = c.brakingBefore;
        car.targetTorque = c.torqueBefore;

        car.Sensor();
        EXPECT_FLOAT_EQ(car.targetTorque, c.torque < 0.0f ? car.maxTorque : c.torque);
        EXPECT_EQ(car.braking, c.braking);
        EXPECT_FLOAT_EQ(car.ArriveDistance(), c.arriveDistance);

        // The same frame's drive puts it on every wheel.
        car.Drive(1.0f / 60.0f);
        // The wheels start braked, so rows that expect no braking pass only if the brakes were
        // released on each wheel.
        for (const auto& w : car.wheels) EXPECT_FLOAT_EQ(w->brakeTorque, c.braking ? car.brakeTorque : 0.0f);
    }
}

// The expected angle is the steering limit times the sine of the bearing. A point straight to the
// right gives 30 * 1 = 30 degrees, and one at 45 degrees gives 30 * 0.707, about 21.2. The limit
// of 30 is not set here, so the test depends on the car having it already.
TEST_F(AIWheelDriveTest, SteeringTurnsTowardsTheWaypointBySineOfItsBearing) {
    const struct {
        Vector3 at;  // in the car's frame (it stands at the origin facing +z)
        float steer;
    } cases[] = {{{0, 0, 20}, 0.0f}, {{20, 0, 0}, 30.0f}, {{-20, 0, 0}, -30.0f}, {{10, 0, 10}, 30.0f * std::sqrt(0.5f)}};
    AIWheelDrive& car = StandingCar();
    const Vector3 origin = car.transform().position();
    for (const auto& c : cases) {
        // Adding the offset to the car's position is enough to put it in the car's frame, because
        // the car faces +z without any turn.
        game::Waypoint& w = Point(origin + c.at);
        car.waypoint = &w;
        car.Steering();
        EXPECT_NEAR(car.targetSteerAngle, c.steer, 0.05f) << c.at.x << "," << c.at.z;
    }
    car.waypoint = nullptr;
    car.targetSteerAngle = 12.0f;
    car.Steering();
    EXPECT_FLOAT_EQ(car.targetSteerAngle, 12.0f) << "no waypoint leaves the angle as it was";
}

TEST_F(AIWheelDriveTest, MotorDrivesOnlyTheWheelsOfItsDriveType) {
    const struct {
        DriveType type;
        bool front, rear;
    } cases[] = {{DriveType::RearWheelDrive, false, true},
                 {DriveType::FrontWheelDrive, true, false},
                 {DriveType::AllWheelDrive, true, true}};
    float x = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        AIWheelDrive& car = StandingCar(x += 20.0f);
        car.driveType = c.type;
        // StandingCar switched the driver off. It goes back on after the drive type is set, so no
        // frame runs with the wrong type.
        car.SetEnabled(true);
        bool frontDriven = false, rearDriven = false;
        // Two seconds of frames. The flags only gather, so torque on the wrong axle in a single
        // frame is enough to fail the case.
        for (int frame = 0; frame < 120; ++frame) {
            Frame();
            for (const auto& w : car.wheels) {
                // Front and rear are told by the wheel's place in the car's own frame, so the
                // order of the wheel list does not matter.
                const bool front = car.transform().InverseTransformPoint(w->transform().position()).z > 0.0f;
                (front ? frontDriven : rearDriven) |= w->motorTorque != 0.0f;
            }
        }
        EXPECT_EQ(frontDriven, c.front);
        EXPECT_EQ(rearDriven, c.rear);
        EXPECT_GT(car.currentSpeed, 5.0f) << "it should be under way";
    }
}

TEST_F(AIWheelDriveTest, FollowsItsLaneRoundABlockOnTheLeftAndKeepsToItsSpeed) {
    // A 60 m square driven anticlockwise seen from above: left turns, as keep-left traffic takes corners.
    const auto lane = Lane({{0, 0, 0}, {0, 0, 30}, {0, 0, 60}, {-30, 0, 60}, {-60, 0, 60}, {-60, 0, 30},
                            {-60, 0, 0}, {-30, 0, 0}},
                           true);
    AIWheelDrive& car = Car(*lane[0]);
    float fastest = 0.0f, farthest = 0.0f;
    int reached = 0;
    game::Waypoint* last = car.waypoint.get();
    for (int frame = 0; frame < 60 * 60; ++frame) {
        Frame();
        fastest = std::max(fastest, car.currentSpeed);
        // Each change of waypoint counts as one point reached. The lane has eight points, so two
        // laps make sixteen.
        if (car.waypoint.get() != last) ++reached, last = car.waypoint.get();
        // Distance from the square's outline: a car on its lane stays near it.
        const Vector3 p = car.transform().position();
        // The smallest distance to the four lines along the sides x = 0, x = -60, z = 0 and z =
        // 60. A car cutting the corner at (-8, 0, 52) is 8 m from the nearest two and would break
        // the 6 m limit.
        const float off = std::min({std::fabs(p.x), std::fabs(p.x + 60.0f), std::fabs(p.z), std::fabs(p.z - 60.0f)});
        farthest = std::max(farthest, off);
    }
    EXPECT_GE(reached, 16) << "twice round the block in a minute";
    EXPECT_LE(fastest, car.maxSpeed + 3.0f);
    EXPECT_LT(farthest, 6.0f);
    // The up vector's y is the cosine of the lean, so 0.95 allows about 18 degrees.
    EXPECT_GT(car.transform().up().y, 0.95f) << "upright";
}

TEST_F(AIWheelDriveTest, StopsShortOfARedLightAndGoesOnWhenItGoes) {
    const auto lane = Lane({{0, 0, 0}, {0, 0, 40}, {0, 0, 80}, {0, 0, 120}, {0, 0, 160}}, false);
    AIWheelDrive& car = Car(*lane[0]);
    // To the car, a red light is just a collider across the lane. Switching it off below plays the
    // part of green.
    eng::GameObject& red = Obstacle({0.0f, 1.0f, 50.0f}, {6.0f, 2.0f, 0.5f});
    // Long enough to drive up and stop, but it must end before the car counts as stuck and gives
    // itself back.
    Advance(15.0);
    // The car's position lies behind its nose, and 1.9 m is added to reach the front.
    const float nose = car.transform().position().z + 1.9f;
    EXPECT_LT(nose, 50.0f) << "stopped before the stop collider";
    EXPECT_GT(nose, 35.0f) << "and close to it";
    EXPECT_NEAR(car.currentSpeed, 0.0f, 0.5f);
    EXPECT_TRUE(car.braking);
    red.SetActive(false);
    Advance(6.0);
    EXPECT_GT(car.transform().position().z, 55.0f) << "on through once it went green";
}

TEST_F(AIWheelDriveTest, QueuesBehindAStoppedCarWithoutTouchingIt) {
    const auto lane = Lane({{0, 0, 0}, {0, 0, 40}, {0, 0, 80}, {0, 0, 120}}, false);
    AIWheelDrive& front = Car(*lane[1]);
    front.SetEnabled(false);  // stands where it is, braked
    // A disabled driver no longer sets the wheels, so the brakes are put on by hand to keep the
    // car from rolling when approached.
    for (const auto& w : front.wheels) w->brakeTorque = front.brakeTorque;
    AIWheelDrive& behind = Car(*lane[0]);
    int touches = 0;
    // Counts collision starts on the car behind. It writes through a pointer to a local variable,
    // so no frame may run after that variable is gone.
    struct Counter : eng::Component {
        int* n = nullptr;
        void OnCollisionEnter(const eng::Collision&) override { ++*n; }
    };
    behind.gameObject().AddComponent<Counter>().n = &touches;
    Advance(12.0);
    EXPECT_EQ(touches, 0);
    // Measured between the two cars' positions, not between their bumpers, so 4 m is mostly car
    // length.
    EXPECT_LT(behind.transform().position().z, front.transform().position().z - 4.0f);
    EXPECT_NEAR(behind.currentSpeed, 0.0f, 0.5f);
}

TEST_F(AIWheelDriveTest, DeadEndStandsBrakedThenGoesBackToThePool) {
    const auto lane = Lane({{0, 0, 0}, {0, 0, 20}}, false);  // the second point leads nowhere
    int told = 0;
    // The event is shared by all cars and outlives the test, while the handler refers to a local
    // variable. It must be removed at the end, and an ASSERT added in between could return early
    // and skip that.
    const uint64_t id = AIWheelDrive::OnRecycled.Add([&](AIWheelDrive&) { ++told; });
    AIWheelDrive& car = Car(*lane[0]);
    // By now the car has reached the end and begun its wait, but the wait has not run out.
    // Advancing by the whole wait afterwards passes the deadline, whenever exactly the car
    // arrived.
    Advance(8.0);
    EXPECT_EQ(car.waypoint.get(), nullptr);
    EXPECT_TRUE(car.braking);
    EXPECT_TRUE(car.recycling);
    Advance(AIWheelDrive::kDeadEndWait);
    EXPECT_FALSE(car.gameObject().activeSelf()) << "parked in the pool";
    EXPECT_EQ(game::ObjectPool::Count(CityCar()), 1);
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(car.recycling);

    // Handed out again, it is the same car, and drives.
    game::Waypoint& again = Point({50, 0, 0});
    // Without a next target this point would be a dead end too, and Place would return null.
    again.nextTargets = {&Point({50, 0, 100})};
    AIWheelDrive* reused = game::TrafficCar::Place(CityCar(), again);
    EXPECT_EQ(reused, &car);
    Advance(4.0);
    EXPECT_GT(car.transform().position().z, 5.0f);
    // Still one: the reused car carries no leftover deadline from its first trip.
    EXPECT_EQ(told, 1);
    AIWheelDrive::OnRecycled.Remove(id);
}

TEST_F(AIWheelDriveTest, ACarThatCannotMoveForLongGivesItselfBack) {
    const auto lane = Lane({{0, 0, 0}, {0, 0, 40}, {0, 0, 80}}, false);
    AIWheelDrive& car = Car(*lane[0]);
    Obstacle({0.0f, 1.0f, 14.0f}, {6.0f, 2.0f, 0.5f});  // never goes
    // With a stuck time of T, the checks fall at 5 + T/2 and 5 + 3T/2 seconds. They lie on either
    // side of a deadline that runs T from when the car comes to a stand, the 5 seconds being for
    // the drive up.
    Advance(5.0 + car.stuckRecycleTime * 0.5);
    EXPECT_TRUE(car.gameObject().activeSelf()) << "waiting is fine for a while";
    Advance(car.stuckRecycleTime);
    EXPECT_FALSE(car.gameObject().activeSelf());
    EXPECT_EQ(game::ObjectPool::Count(CityCar()), 1);
}

TEST_F(AIWheelDriveTest, TwoCarsHeadOnInANarrowStreetLoseOneAndTheOtherDrivesOn) {
    // Lanes 1 m apart, as in an alley after a cut corner: each car's rays see the other.
    const auto north = Lane({{0, 0, 0}, {0, 0, 30}, {0, 0, 60}, {0, 0, 90}}, false);
    const auto south = Lane({{1, 0, 30}, {1, 0, 0}, {1, 0, -30}, {1, 0, -60}}, false);
    AIWheelDrive& a = Car(*north[0], 0.0f);
    AIWheelDrive& b = Car(*south[0], 0.0f);
    Advance(5.0);
    EXPECT_TRUE(a.braking && b.braking) << "they stop for each other";
    // Each car names the other as its blocker. This mutual block could never clear by waiting,
    // which is what tells it from an ordinary queue.
    EXPECT_EQ(a.blockedBy(), &b);
    EXPECT_EQ(b.blockedBy(), &a);
    Advance(AIWheelDrive::kGridlockWait + 1.0);
    // Here "left" means still on the road, not departed. The test does not care which car goes,
    // only that the two flags differ. Reading the parked one is fine, since the pool keeps the
    // object for reuse.
    const bool aLeft = a.gameObject().activeSelf(), bLeft = b.gameObject().activeSelf();
    EXPECT_NE(aLeft, bLeft) << "exactly one of them gives itself back";
    AIWheelDrive& stays = aLeft ? a : b;
    const Vector3 from = stays.transform().position();
    Advance(5.0);
    EXPECT_GT(eng::Distance(stays.transform().position(), from), 10.0f) << "the other drives on";
}

TEST_F(AIWheelDriveTest, ACarWaitsBehindAStandingBusButNotForOneStandingAcrossItsWay) {
    const auto lane = Lane({{0, 0, 0}, {0, 0, 40}, {0, 0, 80}, {0, 0, 120}}, false);
    const auto bus = [](Vector3 at, float heading) -> eng::GameObject& {
        eng::GameObject& o = eng::GameObject::Create("Bus");
        // The Player layer is part of the mask that traffic looks for, so the rays can see the
        // bus. On the default layer the car would not notice it.
        o.layer = game::TrafficLayers::Player();
        o.transform().SetPosition(at);
        o.transform().SetEulerAngles({0.0f, heading, 0.0f});
        o.AddComponent<eng::BoxCollider>().size = {2.5f, 3.0f, 12.0f};
        // Kinematic, so the bus stays where the test puts it, whatever touches it.
        o.AddComponent<eng::Rigidbody>().isKinematic = true;
        return o;
    };
    eng::GameObject& ahead = bus({0.0f, 1.6f, 25.0f}, 0.0f);  // going the car's way, at a stop
    AIWheelDrive& car = Car(*lane[0]);
    // About 5 seconds to drive up, then the full gridlock wait. A car that treated the bus as a
    // deadlock would be gone by now.
    Advance(AIWheelDrive::kGridlockWait + 5.0);
    EXPECT_TRUE(car.gameObject().activeSelf()) << "queued behind the bus";
    EXPECT_NEAR(car.currentSpeed, 0.0f, 0.5f);

    // Only the heading changes. The bus stays centred in the lane, now with its 12 m length across
    // it, so the different outcome comes from the direction it faces.
    ahead.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // now across the car's way, waiting for it
    Advance(AIWheelDrive::kGridlockWait + 6.0);
    EXPECT_FALSE(car.gameObject().activeSelf());
}

TEST_F(AIWheelDriveTest, RecycleDeadlinesMoveAndDieWithTheCarsReturn) {
    // Long enough that the car meets no dead end during the test, which would start a recycle of
    // its own.
    const auto lane = Lane({{0, 0, 0}, {0, 0, 100}, {0, 0, 200}}, false);
    AIWheelDrive& car = Car(*lane[0]);
    car.StartRecycle(2.0f);
    Advance(1.5);
    // The first call was due at 2.0 s and this one moves that to 3.5 s. The car must still be out
    // at 2.5 s, past the old deadline, and gone by 4.0 s.
    car.StartRecycle(2.0f);  // moves the deadline rather than stacking
    Advance(1.0);
    EXPECT_TRUE(car.gameObject().activeSelf());
    Advance(1.5);
    EXPECT_FALSE(car.gameObject().activeSelf());

    AIWheelDrive* again = game::TrafficCar::Place(CityCar(), *lane[0]);
    ASSERT_EQ(again, &car);
    car.StartRecycle(1.0f);
    car.CancelRecycle();
    Advance(2.0);
    EXPECT_TRUE(car.gameObject().activeSelf()) << "cancelled";

    // Parked by someone else (the manager's recycle of every car) with a recycle pending:
    // the pending one must not fire from the pool, which would destroy the parked car.
    car.StartRecycle(1.0f);
    game::ObjectPool::Recycle(car);
    // Runs a second past the pending deadline, so a timer that survived the parking would have
    // fired by now.
    Advance(2.0);
    EXPECT_EQ(game::ObjectPool::Count(CityCar()), 1);
    EXPECT_EQ(game::TrafficCar::Place(CityCar(), *lane[0]), &car);
}

TEST_F(AIWheelDriveTest, NoCarIsPlacedOnADeadEnd) {
    // A point with no next targets. Place refuses it with null, so callers have to be ready for
    // getting no car.
    game::Waypoint& end = Point({0, 0, 0});
    EXPECT_EQ(game::TrafficCar::Place(CityCar(), end), nullptr);
}

}  // namespace

namespace {

// Needs no engine, so it is a plain TEST without the fixture.
TEST(TrafficLayersTest, TrafficNamesItsOwnLayersClearOfTheCitysAndSeesNoScenery) {
    const int car = game::TrafficLayers::Car(), obstacle = game::TrafficLayers::Obstacle(),
              player = game::TrafficLayers::Player();
    for (const int layer : {car, obstacle, player}) EXPECT_GE(layer, 16) << "clear of the city's detail layer (9)";
    EXPECT_EQ(eng::LayerMask::LayerToName(car), "Traffic");
    EXPECT_EQ(eng::LayerMask::LayerToName(obstacle), "Obstacle");
    EXPECT_EQ(eng::LayerMask::LayerToName(player), "Player");
    EXPECT_EQ(game::TrafficLayers::Car(), car) << "named once, the same ever after";
    const uint32_t mask = game::TrafficLayers::ObstacleMask();
    // Looks the layers up by name and compares the result with the mask traffic uses, so a renamed
    // or added layer shows up here.
    EXPECT_EQ(mask, eng::LayerMask::GetMask({"Traffic", "Obstacle", "Player"}));
    // Layer 0 is \"Default\". Its bit must stay clear, or cars would brake for kerbs and walls
    // beside the road.
    EXPECT_EQ(mask & eng::LayerMask::Of(0), 0u) << "kerbs and buildings on \"Default\" stay out of sight";
}

}  // namespace
