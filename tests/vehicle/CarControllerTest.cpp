/*
 * Drives a simulated bus through gas, brake, steering and key inputs and checks the speed, gear,
 * heading and wheel state that result. Tests write the public input fields or feed keys, let
 * simulated time pass with Frame, Advance or RunUntil, and then read the outcome, since inputs act
 * on the bus as frames run. Where AIController is set, the written inputs stay as the test left
 * them; the tests that feed keys start with it off so the keys overwrite them. Speeds are in km/h,
 * and heading checks go through the body's forward axis.
 */
#include <cmath>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/WheelModel.h"
#include "vehicle/VehicleFixture.h"

namespace {

using eng::CarController;
using eng::Input;
using eng::KeyCode;
using test::VehicleTest;

// Projects the velocity on the bus's nose and turns m/s into km/h, so the sign tells the
// direction: 5 m/s backwards gives -18. The body is dereferenced unchecked, so the car must have
// one.
float ForwardSpeed(const CarController& car) {
    return glm::dot(car.rigidbody()->velocity(), car.transform().forward()) * 3.6f;
}

TEST_F(VehicleTest, FullGasClimbsThroughTheGearsLikeAnIntercityBus) {
    CarController& bus = Bus();
    bus.AIController = true;  // inputs from the test alone
    bus.gasInput = 1.0f;
    // Starts with the gear at rest, so a frame appends an entry just when the gear differs from
    // the last one recorded.
    std::vector<int> gears{bus.currentGear};
    float to50 = -1.0f, to60 = -1.0f;
    for (float t = 0.0f; t < 25.0f && to60 < 0.0f; t += 0.02f) {
        Frame(0.02f);
        if (bus.currentGear != gears.back()) gears.push_back(bus.currentGear);
        if (to50 < 0.0f && bus.speed >= 50.0f) to50 = t;
        if (bus.speed >= 60.0f) to60 = t;
    }
    // A bus that never reaches 50 leaves to50 at -1, which fails this lower bound; the upper bound
    // alone would let it pass.
    EXPECT_GE(to50, 10.0f);
    EXPECT_LE(to50, 15.0f);
    EXPECT_GT(to60, 0.0f) << "never reached 60 km/h";
    // One gear at a time, upwards only.
    ASSERT_GE(gears.size(), 4u);
    // Comparing each entry with its index demands the run 0, 1, 2, 3 and so on. A skipped gear (0,
    // 2) fails at index 1 and a downshift (0, 1, 0) at index 2.
    for (size_t i = 0; i < gears.size(); ++i) EXPECT_EQ(gears[i], int(i));
    EXPECT_GT(ForwardSpeed(bus), 0.0f);
}

TEST_F(VehicleTest, FullBrakeStopsTheBusAndHoldsIt) {
    CarController& bus = Bus();
    bus.AIController = true;
    bus.gasInput = 1.0f;
    RunUntil([&] { return bus.speed >= 45.0f; }, 20.0f);
    ASSERT_GE(bus.speed, 45.0f);
    bus.gasInput = 0.0f;
    bus.brakeInput = 1.0f;
    // The 10 s limit lies above the 6 s allowed, so a bus that does not stop returns about 10 and
    // fails the check instead of hanging the test.
    const float took = RunUntil([&] { return bus.speed < 0.5f; }, 10.0f);
    EXPECT_LT(took, 6.0f);
    // The pedal stays down for three more seconds, so creeping or pulling away after the stop
    // would show in the speed.
    Advance(3.0);
    EXPECT_LT(bus.speed, 0.5f);
    EXPECT_EQ(bus.currentGear, 0) << "a stopped bus is back in first gear";
}

TEST_F(VehicleTest, NoDriveWithoutControlGasOrEngine) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*set)(CarController&);
    };
    const Case cases[] = {
        {"control off", [](CarController& c) { c.canControl = false; }},
        {"gas cut", [](CarController& c) { c.cutGas = true; }},
        {"engine off", [](CarController& c) { c.KillEngine(); }},
    };
    std::vector<CarController*> buses;
    float x = 0.0f;
    for (const Case& k : cases) {
        // Built 10 m apart so that all three share one run without touching. Build is called
        // directly, so unlike Bus() there is no settling time before the gas goes on.
        CarController& bus = eng::BusRig::Build(k.name, {x, 0.2f, 0.0f});
        bus.AIController = true;
        k.set(bus);
        bus.gasInput = 1.0f;
        buses.push_back(&bus);
        x += 10.0f;
    }
    Advance(5.0);
    for (size_t i = 0; i < buses.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // A little movement is tolerated as the buses come to rest on their springs, but the drive
        // torque must be exactly zero on each wheel.
        EXPECT_LT(buses[i]->speed, 1.0f);
        for (const auto& w : buses[i]->allWheels()) EXPECT_EQ(w->motorTorque, 0.0f);
    }
}

TEST_F(VehicleTest, ControlOffLeavesTheInputsCodeSet) {
    CarController& bus = Bus();
    bus.brakeInput = 1.0f;
    // No frame runs between setting the brake and switching control off, so the key reading has no
    // chance to overwrite the brake first.
    bus.canControl = false;
    Input::FeedKeyDown(KeyCode::W);
    Advance(1.0);
    EXPECT_EQ(bus.brakeInput, 1.0f);
    EXPECT_EQ(bus.gasInput, 0.0f);
    bus.canControl = true;
    // W was fed once and never released, so it still counts as held. Reading the keys again sets
    // the gas to 1 and, with no brake key down, the brake to 0.
    Advance(1.0);
    EXPECT_EQ(bus.gasInput, 1.0f) << "the held key drives again once control is back";
    EXPECT_EQ(bus.brakeInput, 0.0f);
}

TEST_F(VehicleTest, EngineStartsAfterAboutOneSecond) {
    CarController& bus = Bus();
    bus.AIController = true;
    bus.KillEngine();
    bus.gasInput = 1.0f;
    bus.StartEngine();
    EXPECT_TRUE(bus.engineStarting);
    EXPECT_FALSE(bus.engineRunning);
    // Together with the 0.3 s below this brackets the starter: still turning after 0.8 s, finished
    // by 1.1 s.
    Advance(0.8);
    EXPECT_TRUE(bus.engineStarting);
    EXPECT_LT(bus.speed, 0.5f) << "no drive while the starter turns";
    Advance(0.3);
    EXPECT_FALSE(bus.engineStarting);
    EXPECT_TRUE(bus.engineRunning);
    Advance(2.0);
    EXPECT_GT(bus.speed, 3.0f);
    bus.ToggleEngine();
    EXPECT_FALSE(bus.engineRunning);
    EXPECT_FALSE(bus.engineStarting);
}

TEST_F(VehicleTest, SpeedLimitsHoldForwardsAndInReverse) {
    CarController& bus = Bus();
    bus.AIController = true;
    bus.maxspeed = 30.0f;
    bus.gasInput = 1.0f;
    float top = 0.0f;
    for (int i = 0; i < 1000; ++i) {
        Frame(0.02f);
        top = std::max(top, bus.speed);
    }
    // The peak must come within 3 km/h of the limit of 30 and overshoot by less than 1, so a bus
    // that is merely slow fails too.
    EXPECT_GT(top, 27.0f);
    EXPECT_LT(top, 31.0f);

    bus.ResetVehicle({0.0f, 0.2f, 0.0f}, eng::Quat::identity);
    Advance(1.0);
    bus.SetDirection(-1);
    bus.gasInput = 0.0f;
    bus.brakeInput = 1.0f;  // in reverse the brake pedal pushes backwards
    top = 0.0f;
    for (int i = 0; i < 750; ++i) {
        Frame(0.02f);
        top = std::max(top, bus.speed);
    }
    // The signed speed proves that the bus went backwards, which the peak of bus.speed could not
    // show by itself.
    EXPECT_LT(ForwardSpeed(bus), -15.0f);
    EXPECT_LT(top, bus.maxReverseSpeed + 1.0f);
    EXPECT_EQ(bus.currentGear, 0);
}

TEST_F(VehicleTest, TopSpeedIsAboutOneHundred) {
    // The fixture's ground ends at z = 400. This block runs from 400 to 1200 with its top also at
    // y = 0, giving a level joint. From z = -380, 30 s at about 28 m/s covers some 840 m and so
    // needs it.
    Block("MoreRoad", {0.0f, -0.5f, 800.0f}, {40.0f, 1.0f, 800.0f});
    CarController& bus = Bus({0.0f, 0.2f, -380.0f});
    bus.AIController = true;
    // Starting at 85 km/h, about 23.6 m/s, leaves the 30 s for the last stretch up to top speed.
    bus.rigidbody()->SetVelocity(eng::Vec::forward * (85.0f / 3.6f));
    bus.gasInput = 1.0f;
    float top = 0.0f;
    for (int i = 0; i < 1500; ++i) {
        Frame(0.02f);
        top = std::max(top, bus.speed);
    }
    EXPECT_GT(top, 97.0f);
    EXPECT_LT(top, 101.0f);
    EXPECT_EQ(bus.currentGear, int(bus.gearbox.ratios.size()) - 1);
}

TEST_F(VehicleTest, SteeringTurnsRightAndTheLockNarrowsWithSpeed) {
    CarController& bus = Bus();
    EXPECT_FLOAT_EQ(bus.SteerLock(0.0f), bus.steerAngle);
    // The lock shrinks linearly with speed, so halfway it is the mean of the two angles: 40 and 10
    // degrees would give 25.
    EXPECT_FLOAT_EQ(bus.SteerLock(bus.highspeedsteerAngleAtspeed * 0.5f), (bus.steerAngle + bus.highspeedsteerAngle) * 0.5f);
    EXPECT_FLOAT_EQ(bus.SteerLock(120.0f), bus.highspeedsteerAngle);

    bus.AIController = true;
    bus.gasInput = 0.6f;
    bus.steerInput = 1.0f;
    Advance(0.1);
    EXPECT_FLOAT_EQ(bus.frontLeftWheel->steerAngle, bus.SteerLock(bus.speed));
    EXPECT_EQ(bus.rearLeftWheel->steerAngle, 0.0f);
    const eng::Vector3 before = bus.transform().forward();
    Advance(6.0);
    const eng::Vector3 after = bus.transform().forward();
    // A positive turn about up is to the right.
    EXPECT_GT(eng::SignedAngle(before, after, eng::Vec::up), 20.0f);
}

TEST_F(VehicleTest, FullLockAtSpeedKeepsTheBusOnItsWheels) {
    CarController& bus = Bus();
    bus.AIController = true;
    bus.gasInput = 1.0f;
    RunUntil([&] { return bus.speed >= 60.0f; }, 30.0f);
    ASSERT_GE(bus.speed, 60.0f);
    bus.steerInput = 1.0f;
    float lowestUp = 1.0f;
    for (int i = 0; i < 300; ++i) {
        Frame(0.02f);
        // The y of the unit up vector is the cosine of the lean, so 0.95 allows about 18 degrees.
        // Keeping the minimum catches a lean the bus has recovered from by the end.
        lowestUp = std::min(lowestUp, bus.transform().up().y);
    }
    EXPECT_GT(lowestUp, 0.95f);
    for (const auto& w : bus.allWheels()) EXPECT_TRUE(w->isGrounded());
}

TEST_F(VehicleTest, KeysDriveAndHoldingBrakeAtRestReverses) {
    CarController& bus = Bus();
    bus.autoReverse = true;
    std::vector<int32_t> shifts;
    bus.OnDirectionChanged.Add([&](int32_t d) { shifts.push_back(d); });
    Input::FeedKeyDown(KeyCode::W);
    Advance(3.0);
    EXPECT_EQ(bus.gasInput, 1.0f);
    EXPECT_GT(ForwardSpeed(bus), 5.0f);
    Input::FeedKeyUp(KeyCode::W);
    Input::FeedKeyDown(KeyCode::S);
    // Six seconds must cover braking to rest, the change of direction and the run backwards, all
    // with the one key held.
    Advance(6.0);
    EXPECT_EQ(bus.direction, -1);
    EXPECT_LT(ForwardSpeed(bus), -3.0f);
    Input::FeedKeyUp(KeyCode::S);
    Input::FeedKeyDown(KeyCode::W);
    Advance(6.0);
    EXPECT_EQ(bus.direction, 1);
    EXPECT_GT(ForwardSpeed(bus), 3.0f);
    // The whole list is compared, so a direction that flickered while stopping would fail even
    // though the final direction is right.
    EXPECT_EQ(shifts, (std::vector<int32_t>{-1, 1}));

    // Held still by code for an AI driver, the brake stays a brake.
    Input::FeedKeyUp(KeyCode::W);
    bus.AIController = true;
    bus.gasInput = 0.0f;
    bus.brakeInput = 1.0f;
    Advance(4.0);
    EXPECT_EQ(bus.direction, 1);
    EXPECT_LT(bus.speed, 0.5f);
}

TEST_F(VehicleTest, SteeringFollowsTheChosenSource) {
    CarController& bus = Bus();
    // The three sources carry different values in a row, so reading the wrong one cannot give the
    // expected result. In the last row a tilt of 0.25 steers 0.5, twice its value.
    struct Case {
        int method;
        eng::Vector3 tilt;
        float wheel, touch;
        float expected;
    };
    const Case cases[] = {
        {0, {0.0f, 0.0f, -1.0f}, 0.0f, -1.0f, -1.0f},   // steering-area buttons
        {1, {0.0f, 0.0f, -1.0f}, 0.4f, -1.0f, 0.4f},    // on-screen wheel
        {2, {0.25f, 0.0f, -0.97f}, 0.4f, -1.0f, 0.5f},  // tilt
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        eng::VehicleSettings::SetSteerMethod(c.method);
        Input::FeedTilt(c.tilt);
        bus.wheelSteerInput = c.wheel;
        bus.touchSteerInput = c.touch;
        Advance(1.0);
        EXPECT_NEAR(bus.steerInput, c.expected, 1e-4f);
    }
    // The tilt row is still in force and would steer 0.5, so a reading of 1 can only come from the
    // key.
    Input::FeedKeyDown(KeyCode::D);
    Advance(1.0);
    EXPECT_FLOAT_EQ(bus.steerInput, 1.0f) << "keys win over the touch sources";
}

TEST_F(VehicleTest, ResetPlacesTheBusStill) {
    CarController& bus = Bus();
    bus.AIController = true;
    bus.gasInput = 1.0f;
    bus.steerInput = 0.5f;
    Advance(8.0);
    ASSERT_GT(bus.speed, 20.0f);
    // A yaw of 90 degrees turns forward onto the world's right axis, which the last check compares
    // to within about 8 degrees.
    const eng::Quaternion facing = eng::Quat::Euler(0.0f, 90.0f, 0.0f);
    bus.ResetVehicle({30.0f, 0.2f, -40.0f}, facing);
    EXPECT_EQ(bus.gasInput, 0.0f);
    EXPECT_EQ(bus.currentGear, 0);
    // At the 20 km/h asserted above, leftover velocity would carry the bus 0.11 m in this frame,
    // beyond the 0.05 m tolerance below.
    Frame(0.02f);
    EXPECT_LT(bus.speed, 1.0f);
    EXPECT_NEAR(bus.transform().position().x, 30.0f, 0.05f);
    EXPECT_NEAR(bus.transform().position().z, -40.0f, 0.05f);
    Advance(2.0);
    EXPECT_LT(bus.speed, 0.5f);
    EXPECT_GT(glm::dot(bus.transform().forward(), eng::Vec::right), 0.99f);
}

TEST_F(VehicleTest, LightsShowAndHideTheirObjects) {
    CarController& bus = Bus();
    eng::GameObject& beam = eng::GameObject::Create("Beam", &bus.transform());
    bus.lightObjects.push_back(&beam);
    bus.SetLights(false);
    EXPECT_FALSE(beam.activeSelf());
    bus.ToggleLights();
    EXPECT_TRUE(bus.lightsOn);
    EXPECT_TRUE(beam.activeSelf());
}

TEST_F(VehicleTest, WheelModelsSitOnTheirSteeredWheels) {
    CarController& bus = Bus();
    eng::GameObject& tyre = eng::GameObject::Create("Tyre");
    tyre.AddComponent<eng::WheelModel>().wheel = bus.frontLeftWheel;
    bus.AIController = true;
    bus.steerInput = -1.0f;
    Advance(0.5);
    eng::Vector3 at;
    eng::Quaternion turned;
    bus.frontLeftWheel->GetWorldPose(at, turned);
    EXPECT_LT(eng::Distance(tyre.transform().position(), at), 1e-4f);
    EXPECT_LT(at.y, bus.frontLeftWheel->transform().position().y) << "the wheel hangs below its mount";
    const float heading = eng::SignedAngle(bus.transform().forward(), tyre.transform().forward(), eng::Vec::up);
    // The bus has no gas and stands still, so the lock is the full steerAngle and an input of -1
    // turns the wheel by all of it.
    EXPECT_NEAR(heading, -bus.steerAngle, 1.0f) << "steered left";

    // A cylinder made along y, turned so its axis is the axle.
    tyre.GetComponent<eng::WheelModel>()->modelRotation = eng::Quat::Euler(0.0f, 0.0f, 90.0f);
    Frame();
    bus.frontLeftWheel->GetWorldPose(at, turned);
    const eng::Vector3 axle = turned * eng::Vec::right;
    // The axis may point out of either side of the wheel, so the sign is dropped and just the
    // alignment is tested.
    EXPECT_GT(std::fabs(glm::dot(tyre.transform().up(), axle)), 0.999f);
}

TEST_F(VehicleTest, AVehicleWithoutBodyOrWheelsSaysSoOnce) {
    eng::GameObject& o = eng::GameObject::Create("Cart");
    CarController& car = o.AddComponent<CarController>();
    car.gasInput = 1.0f;
    Advance(1.0);
    // One second spans many frames, so a count of one shows that the message is not repeated in
    // each of them.
    EXPECT_EQ(log.Count("vehicle Cart has no rigid body or no wheels: it cannot drive"), 1u);
    EXPECT_EQ(car.speed, 0.0f);

    // Wheels lost while driving: the bus stops being driven, and nothing breaks.
    CarController& bus = Bus();
    bus.AIController = true;
    bus.gasInput = 1.0f;
    Advance(1.0);
    for (const auto& w : bus.allWheels()) eng::Destroy(w->gameObject());
    Advance(1.0);
    EXPECT_EQ(log.Count("vehicle Bus has no rigid body or no wheels: it cannot drive"), 1u);
}

}  // namespace
