/*
 * Drives simulated four-wheel vehicles and compares their motion with hand-calculated speeds,
 * heights and angles. The fixture turns a set of dimensions into a rigid body with a hull and four
 * wheel colliders, lets it settle, and hands back pointers to the live components. Tests then set
 * torques or a steer angle, which stay in force until changed, advance the simulation and read the
 * body's velocity or the wheels' own state. Two specs, a light car and a heavy bus, put the same
 * code under different loads.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/WheelCollider.h"

namespace {

// Lengths are in metres and mass in kilograms. The spring rate has to carry a quarter of the mass
// within the 0.3 m suspension travel: at 9.81 m/s² the car needs 1500 * 9.81 / 4 / 35000, about
// 0.105 m, and the bus about 0.098 m.
struct VehicleSpec {
    float mass, radius, spring, damper, track, wheelBase, hullHeight, length;
};
constexpr VehicleSpec kCar{1500, 0.35f, 35000, 4500, 1.6f, 2.8f, 0.6f, 4.2f};
constexpr VehicleSpec kBus{12000, 0.5f, 300000, 30000, 2.1f, 7.0f, 2.8f, 12.0f};

// Holds plain pointers into the engine's objects and owns nothing, so a copy drives the same
// vehicle and none may be used once the body's object is destroyed.
struct Vehicle {
    eng::Rigidbody* body;
    std::vector<eng::WheelCollider*> front, rear;

    // Projected on the forward axis, so reversing reads negative and sideways sliding adds
    // nothing.
    float speedKmh() const { return glm::dot(body->velocity(), body->transform().forward()) * 3.6f; }
    // km/h at the rim, the way the traffic drivers measure it.
    float rimKmh() const { return 2.0f * 3.14159265f * rear[0]->radius * rear[0]->rpm() * 60.0f / 1000.0f; }
    // Rear wheels only: the total driving force is twice the torque divided by the radius.
    void Motor(float torque) {
        for (auto* w : rear) w->motorTorque = torque;
    }
    void Brake(float torque) {
        for (auto* w : front) w->brakeTorque = torque;
        for (auto* w : rear) w->brakeTorque = torque;
    }
    void Steer(float degrees) {
        for (auto* w : front) w->steerAngle = degrees;
    }
};

class Wheels : public phys::PhysicsTest {
protected:
    Vehicle Make(const VehicleSpec& s) {
        Ground(400);
        eng::GameObject& root = eng::GameObject::Create("Vehicle");
        root.transform().SetPosition({0, 0.3f, 0});
        Vehicle v;
        v.body = &root.AddComponent<eng::Rigidbody>();
        v.body->mass = s.mass;
        Box("Hull", {0, s.radius + 0.3f + s.hullHeight * 0.5f, 0}, {s.track + 0.2f, s.hullHeight, s.length}, false,
            &root.transform());
        // Wheels 0 and 1 are the front pair, 2 and 3 the rear; even ones sit at negative x, the
        // left. For the car, wheel 0 goes to (-0.8, 1.4) and wheel 3 to (0.8, -1.4) in x and z.
        for (int i = 0; i < 4; ++i) {
            float x = (i % 2 ? 0.5f : -0.5f) * s.track;
            float z = (i < 2 ? 0.5f : -0.5f) * s.wheelBase;
            eng::GameObject& w = eng::GameObject::Create("Wheel" + std::to_string(i), &root.transform());
            w.transform().SetLocalPosition({x, s.radius + 0.2f, z});
            auto& wheel = w.AddComponent<eng::WheelCollider>();
            wheel.radius = s.radius;
            wheel.suspensionDistance = 0.3f;
            wheel.suspensionSpring.spring = s.spring;
            wheel.suspensionSpring.damper = s.damper;
            (i < 2 ? v.front : v.rear).push_back(&wheel);
        }
        Advance(1.0);  // settle on the springs
        return v;
    }
};

TEST_F(Wheels, CarSettlesOnItsWheels) {
    Vehicle car = Make(kCar);

    for (auto* w : car.rear) EXPECT_TRUE(w->isGrounded());
    EXPECT_LT(car.body->speed(), 0.05f);
    eng::Vector3 pos;
    eng::Quaternion rot;
    car.front[0]->GetWorldPose(pos, rot);
    EXPECT_NEAR(pos.y, kCar.radius, 0.02f);  // the wheel stands on the road
    car.front[0]->ConfigureVehicleSubsteps(5, 12, 15);
    EXPECT_EQ(car.front[0]->substepsBelow(), 12);
}

TEST_F(Wheels, WheelWithoutBodyIsReportedOnceAndDoesNothing) {
    Ground();
    auto& lone = eng::GameObject::Create("Lone").AddComponent<eng::WheelCollider>();
    lone.motorTorque = 500;
    Advance(0.5);
    // Half a second covers many steps, so a count of one shows that the message is not repeated.
    EXPECT_EQ(log.Count("wheel collider on Lone has no rigid body"), 1u);
    EXPECT_FALSE(lone.isGrounded());
    EXPECT_EQ(lone.rpm(), 0.0f);
}

TEST_F(Wheels, MotorTorqueSpeedsUpAndRimSpeedMatchesBodySpeed) {
    Vehicle car = Make(kCar);
    car.Motor(300);
    Advance(2.0);
    float early = car.speedKmh();
    Advance(3.0);
    float later = car.speedKmh();
    // At 1.14 m/s² the car does about 8 km/h after 2 s and gains some 12 more in the next 3 s, so
    // both bounds leave room for losses.
    EXPECT_GT(early, 5.0f);
    EXPECT_GT(later, early + 5.0f);
    // 2 x 300 N·m / 0.35 m on 1500 kg is 1.14 m/s²: about 20 km/h after 5 s.
    EXPECT_NEAR(later, 20.6f, 2.5f);
    // Rim and body speed may differ by 2 % at most, which fails if the driven wheels spin or drag.
    EXPECT_NEAR(car.rimKmh(), later, 0.02f * later);
    EXPECT_GT(car.rear[0]->rpm(), 0.0f);
    // Driving straight on: no drift sideways.
    EXPECT_NEAR(car.body->transform().position().x, 0.0f, 0.05f);

    car.Motor(-300);  // backwards pulls it back down
    Advance(1.0);
    EXPECT_LT(car.speedKmh(), later - 2.0f);
}

TEST_F(Wheels, BrakeTorqueStopsTheCarAndHoldsIt) {
    Vehicle car = Make(kCar);
    car.Motor(300);
    Advance(5.0);
    ASSERT_GT(car.speedKmh(), 15.0f);
    car.Motor(0);
    car.Brake(30000);
    Advance(2.0);
    EXPECT_LT(car.body->speed(), 0.05f);
    EXPECT_NEAR(car.rear[0]->rpm(), 0.0f, 1.0f);
    float z = car.body->transform().position().z;
    // The brake outweighs the motor: it stays put.
    car.Motor(300);
    Advance(2.0);
    EXPECT_NEAR(car.body->transform().position().z, z, 0.05f);
}

TEST_F(Wheels, PositiveSteerAngleTurnsRight) {
    struct Case {
        float steer;
        float sign;
    } cases[] = {{20, 1}, {-20, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steer);
        Vehicle car = Make(kCar);
        car.Motor(300);
        Advance(2.0);
        car.Steer(c.steer);
        Advance(3.0);
        eng::Vector3 heading = car.body->transform().forward();
        EXPECT_GT(heading.x * c.sign, 0.3f);
        EXPECT_GT(car.body->transform().position().x * c.sign, 1.0f);
        eng::Vector3 pos;
        eng::Quaternion rot;
        car.front[0]->GetWorldPose(pos, rot);
        // The wheel's right axis is its axle, which rolling does not turn. It lies 90 degrees from
        // the heading when the wheel is straight, so a steer of 20 measures 110 and leaves 20, and
        // -20 measures 70 and leaves -20.
        float wheelYaw = eng::SignedAngle(heading, rot * eng::Vec::right, eng::Vec::up) - 90.0f;
        EXPECT_NEAR(wheelYaw, c.steer, 3.0f);
        // The next round builds at the same spot, so this car has to be gone first; the frame
        // carries out the destruction.
        eng::Destroy(car.body->gameObject());
        Frame();
    }
}

TEST_F(Wheels, LoadedBusDrivesLevelAndStops) {
    Vehicle bus = Make(kBus);
    for (auto* w : bus.rear) EXPECT_TRUE(w->isGrounded());
    float rest = bus.body->transform().position().y;
    bus.Motor(4000);
    Advance(8.0);
    // 2 x 8 kN on 12 t is 1.33 m/s²: about 38 km/h after 8 s.
    EXPECT_NEAR(bus.speedKmh(), 38.0f, 5.0f);
    // An up.y of 0.99 allows a tilt of about 8 degrees.
    EXPECT_GT(bus.body->transform().up().y, 0.99f);
    EXPECT_NEAR(bus.body->transform().position().y, rest, 0.05f);
    bus.Motor(0);
    bus.Brake(30000);
    Advance(4.0);
    EXPECT_LT(bus.body->speed(), 0.05f);
    EXPECT_GT(bus.body->transform().up().y, 0.99f);
}

}  // namespace
