#pragma once
// A traffic city bus standing parked, its engine off, that answers the player's
// telolet with one of its own melodies while the player's bus is within earshot.
#include "platform/engine/Math.h"

namespace eng {
class GameObject;
}

namespace scenes {

// `headingDegrees` about y, 0 facing +z.
eng::GameObject& BuildParkedBus(const char* name, eng::Vector3 position, float headingDegrees, int variant = 0);

}  // namespace scenes
