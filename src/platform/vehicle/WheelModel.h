#pragma once
// Puts its object where a wheel collider's wheel is, turned by steering and
// spin, after each frame's physics: the visible wheel of a vehicle.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace eng {

class WheelCollider;

class WheelModel : public Component {
public:
    Ref<WheelCollider> wheel;

    void LateUpdate() override;
};

}  // namespace eng
