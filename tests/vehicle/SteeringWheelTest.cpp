#include "platform/engine/GameObject.h"
#include "platform/vehicle/SteeringWheel.h"
#include "platform/vehicle/TestVehicle.h"
#include "support/EngineFixture.h"

namespace {

using eng::Vector2;

class SteeringWheelTest : public test::EngineTest {
protected:
    SteeringWheelTest() {
        wheel.car = &car;
        wheel.centre = hub;
        Frame();
    }
    // A point `degrees` clockwise from the top of the wheel.
    Vector2 At(float degrees) const {
        const float r = degrees * eng::Deg2Rad;
        return hub + Vector2(std::sin(r), std::cos(r)) * 100.0f;
    }
    // Drags round the rim from `from` to `to` degrees in small steps.
    void Turn(float from, float to) {
        const int steps = 36;
        for (int i = 1; i <= steps; ++i) wheel.Drag(At(from + (to - from) * float(i) / float(steps)));
    }

    Vector2 hub{300.0f, 200.0f};
    eng::GameObject& rig = eng::GameObject::Create("Bus");
    eng::TestVehicle& car = rig.AddComponent<eng::TestVehicle>();
    eng::SteeringWheel& wheel = eng::GameObject::Create("Wheel").AddComponent<eng::SteeringWheel>();
};

TEST_F(SteeringWheelTest, TurningRoundTheHubSteersAndStopsAtFullLock) {
    wheel.Press(At(0.0f));
    Turn(0.0f, 90.0f);
    Frame();
    EXPECT_NEAR(wheel.angle(), 90.0f, 0.5f);
    EXPECT_NEAR(car.wheelSteerInput, 90.0f / 270.0f, 0.01f);

    // Past the top of the rim and on: the turn keeps counting, up to full lock.
    Turn(90.0f, 400.0f);
    Frame();
    EXPECT_FLOAT_EQ(wheel.angle(), 270.0f);
    EXPECT_FLOAT_EQ(car.wheelSteerInput, 1.0f);

    Turn(400.0f, -200.0f);
    Frame();
    EXPECT_FLOAT_EQ(wheel.angle(), -270.0f);
    EXPECT_FLOAT_EQ(car.wheelSteerInput, -1.0f);
}

TEST_F(SteeringWheelTest, LetGoItReturnsToTheCentreAndReinitialisingCentresAtOnce) {
    wheel.Press(At(0.0f));
    Turn(0.0f, 180.0f);
    wheel.Release();
    Advance(0.2);
    EXPECT_GT(wheel.angle(), 0.0f);
    EXPECT_LT(wheel.angle(), 180.0f - 60.0f);
    Advance(0.5);
    EXPECT_EQ(wheel.angle(), 0.0f);
    EXPECT_EQ(car.wheelSteerInput, 0.0f);

    wheel.Press(At(0.0f));
    Turn(0.0f, -120.0f);
    wheel.Reinitialise();
    EXPECT_EQ(wheel.angle(), 0.0f);
    EXPECT_FALSE(wheel.held());
    wheel.Drag(At(0.0f));  // a drag after letting go turns nothing
    EXPECT_EQ(wheel.angle(), 0.0f);
}

TEST_F(SteeringWheelTest, APointerOnTheHubTurnsNothing) {
    wheel.Press(hub + Vector2(1.0f, 2.0f));
    wheel.Drag(hub + Vector2(-2.0f, -1.0f));
    EXPECT_EQ(wheel.angle(), 0.0f);
    wheel.Drag(At(0.0f));
    wheel.Drag(At(45.0f));
    EXPECT_NEAR(wheel.angle(), 45.0f, 0.01f);
}

}  // namespace
