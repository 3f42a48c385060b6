/*
 * Copies a wheel collider's world pose onto this object.
 */
#include "platform/vehicle/WheelModel.h"

#include "platform/engine/Transform.h"
#include "platform/physics/WheelCollider.h"

namespace eng {

void WheelModel::LateUpdate() {
    const WheelCollider* w = wheel.get();
    if (!w) return;
    Vector3 position;
    Quaternion rotation;
    w->GetWorldPose(position, rotation);
    transform().SetPosition(position);
    // The model's own correction applies first, then the wheel's steering and spin.
    transform().SetRotation(rotation * modelRotation);
}

}  // namespace eng
