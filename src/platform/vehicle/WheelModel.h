#pragma once
// Puts its object where a wheel collider's wheel is, turned by steering and
// spin, after each frame's physics: the visible wheel of a vehicle.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace eng {

class WheelCollider;

class WheelModel : public Component {
public:
    Ref<WheelCollider> wheel;
    // Turns the model into the wheel's frame (axle along x, rolling along z):
    // Quat::Euler(0, 0, 90) for a cylinder made along y.
    Quaternion modelRotation = Quat::identity;

    void LateUpdate() override;
};

}  // namespace eng
