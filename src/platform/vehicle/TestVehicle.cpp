/*
 * Replaces the physics step with commanded values, while the engine starter still counts down as
 * in the real vehicle.
 */
#include "platform/vehicle/TestVehicle.h"

#include "platform/engine/Transform.h"

namespace eng {

namespace {
constexpr float kKmhPerMetrePerSecond = 3.6f;
}  // namespace

void TestVehicle::Hold(float kmh, int32_t gear) {
    commandedSpeed = kmh;
    commandedGear = gear;
    speed = kmh;
    currentGear = gear;
    changingGear = false;
}

void TestVehicle::Drive(float dt) {
    StepEngineStarter(dt);
    speed = commandedSpeed;
    currentGear = commandedGear;
    changingGear = false;
    // At 60 km/h a step of 0.02 s moves the object about 0.33 m, backwards when direction is -1.
    if (moveObject)
        transform().SetPosition(transform().position() +
                                transform().forward() * (speed / kKmhPerMetrePerSecond * dt * float(direction)));
}

}  // namespace eng
