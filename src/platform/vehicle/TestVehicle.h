#pragma once
// The stand-in driven vehicle for tests: it needs no rigid body or wheels and
// holds the speed and gear it is commanded exactly ("at 60 km/h for 60 s"),
// whatever its inputs, control or gas cut say. It reads no keys: its inputs
// stay exactly as code sets them. With `moveObject` it also
// slides its object forwards (or backwards, in reverse) at that speed, so it
// can drive into trigger zones.
#include <cstdint>

#include "platform/vehicle/CarController.h"

namespace eng {

class TestVehicle : public CarController {
public:
    float commandedSpeed = 0.0f;   // km/h
    int32_t commandedGear = 0;
    bool moveObject = false;

    // Commands a speed and gear, in effect at once.
    void Hold(float kmh, int32_t gear);

    void Update() override {}

protected:
    void Drive(float dt) override;
};

}  // namespace eng
