#pragma once
// A volume in which AI drivers slow to `targetSpeed`; it needs a trigger
// collider on the same object. A target of 0 stops them.
#include "platform/engine/Component.h"

namespace eng {

class BrakeZone : public Component {
public:
    float targetSpeed = 0.0f;  // km/h
};

}  // namespace eng
