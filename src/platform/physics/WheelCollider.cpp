/*
 * Adds a wheel to the physics world while it is enabled and reports its contact, turning speed and
 * pose. The suspension itself is solved in the body's WheelVehicle, whose Read also writes rpm_
 * and spin_ after a step. Contact and position are looked up there by index_.
 */
#include "platform/physics/WheelCollider.h"

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelVehicle.h"

namespace eng {

void WheelCollider::OnEnable() {
    world_ = &Engine::Get().Service<PhysicsWorld>();
    world_->Add(*this);
}

void WheelCollider::OnDisable() {
    if (world_) world_->Remove(*this);
}

bool WheelCollider::isGrounded() const {
    if (!body_ || !body_->vehicle_ || index_ < 0) return false;
    return body_->vehicle_->wheel(index_).m_raycastInfo.m_isInContact;
}

float WheelCollider::rpm() const { return rpm_; }

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform& t = transform();
    Quaternion mount = t.rotation();
    // The rightmost turn applies first: the wheel rolls about its axle, then steers, then takes
    // the mount's rotation.
    rotation = mount * Quat::AngleAxis(steerAngle, Vec::up) * Quat::AngleAxis(spin_, Vec::right);
    if (body_ && body_->vehicle_ && index_ >= 0) {
        const btWheelInfo& w = body_->vehicle_->wheel(index_);
        position = FromBt(w.m_raycastInfo.m_hardPointWS + w.m_raycastInfo.m_wheelDirectionWS * w.m_raycastInfo.m_suspensionLength);
        return;
    }
    // Without a vehicle the wheel is shown at full droop.
    position = t.TransformPoint(center) - mount * Vec::up * suspensionDistance;
}

void WheelCollider::ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold, int stepsAboveThreshold) {
    substepSpeed_ = speedThreshold;
    substepsBelow_ = stepsBelowThreshold;
    substepsAbove_ = stepsAboveThreshold;
}

}  // namespace eng
