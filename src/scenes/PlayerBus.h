#pragma once
// The player's bus, as every driving scene has it: the rig with the coach
// model, its state (door, fuel, seats), the door key, headlight beams and
// exhaust smoke, and the follow camera on it when the scene has a main camera.
#include "platform/engine/Math.h"

namespace eng {
class GameObject;
class Image;
}

namespace scenes {

struct PlayerBusPlacement {
    eng::Vector3 position;
    float headingDegrees = 0.0f;  // about y, 0 = facing +z
};

// `fuelGauge` (may be none) is the image whose fill shows the tank.
eng::GameObject& BuildPlayerBus(const PlayerBusPlacement& placement, eng::Image* fuelGauge);

}  // namespace scenes
