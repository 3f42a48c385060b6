#pragma once
// A wheel of the Rigidbody above it, simulated as a ray with a spring
// (Bullet's raycast vehicle). The object's position is where the suspension is
// mounted; the wheel hangs below it along the object's down axis, by at most
// `suspensionDistance`. Its forward axis is the rolling direction.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace eng {

class PhysicsWorld;
class Rigidbody;

struct JointSpring {
    float spring = 35000.0f;  // N per metre of compression
    float damper = 4500.0f;   // N per m/s of compression speed
};

class WheelCollider : public Component {
public:
    Vector3 center{0.0f};  // mount point in the object's frame
    float radius = 0.5f;
    float suspensionDistance = 0.3f;
    JointSpring suspensionSpring;
    // Grip: the largest road force, as a multiple of the load on the wheel.
    float friction = 1.5f;
    float motorTorque = 0.0f;  // N·m, pushes the rim with torque / radius
    float brakeTorque = 0.0f;  // N·m, holds the rim back with up to torque / radius
    float steerAngle = 0.0f;   // degrees about the object's up axis, positive to the right

    Rigidbody* attachedRigidbody() const { return body_; }
    bool isGrounded() const;
    // Turns a minute, positive when rolling forwards.
    float rpm() const;
    // Where the wheel is now and how it is turned (steering and spin), world space.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    // Accepted for the vehicle controllers that set it. Bullet's raycast vehicle
    // solves its suspension and tyre forces once per physics step from a ray
    // contact, with no wheel inertia to integrate between steps, so there is
    // nothing to sub-step; the values are kept and can be read back.
    void ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold, int stepsAboveThreshold);
    float substepSpeedThreshold() const { return substepSpeed_; }
    int substepsBelow() const { return substepsBelow_; }
    int substepsAbove() const { return substepsAbove_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class WheelVehicle;

    PhysicsWorld* world_ = nullptr;
    Rigidbody* body_ = nullptr;
    int32_t index_ = -1;  // wheel number in the body's vehicle
    float rpm_ = 0.0f;
    float spin_ = 0.0f;  // degrees the wheel has rolled, for its pose
    bool warned_ = false;
    float substepSpeed_ = 5.0f;
    int substepsBelow_ = 5;
    int substepsAbove_ = 1;
};

}  // namespace eng
