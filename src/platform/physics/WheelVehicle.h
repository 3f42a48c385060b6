#pragma once
// The Bullet raycast vehicle behind a Rigidbody that has wheel colliders. It is
// rebuilt when the body or its set of wheels changes and tuned from the wheel
// colliders' fields before every step.
#include <memory>

#include "platform/physics/BulletMath.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

namespace eng {

class PhysicsWorld;
class Rigidbody;

class WheelVehicle {
public:
    // `chassis` is the body's Bullet object, which outlives the vehicle.
    WheelVehicle(PhysicsWorld& world, const Rigidbody& body, btRigidBody& chassis);
    ~WheelVehicle();
    WheelVehicle(const WheelVehicle&) = delete;
    WheelVehicle& operator=(const WheelVehicle&) = delete;

    // Copies the wheels' fields and mount points into Bullet, then casts the
    // wheel rays and puts the suspension and tyre impulses on the body. This runs
    // before Bullet's step rather than after it (as a Bullet action would), so
    // those impulses and gravity meet in the same step and a standing vehicle
    // reads zero velocity.
    void Update(float dt);
    // Reads rpm back into the wheels after the step.
    void Read(float dt);
    const btWheelInfo& wheel(int i) const { return vehicle_->getWheelInfo(i); }
    btRaycastVehicle& vehicle() { return *vehicle_; }

private:
    class Raycaster;
    void Tune(float dt);

    PhysicsWorld& world_;
    const Rigidbody& body_;
    btRigidBody& chassis_;
    std::unique_ptr<Raycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    btRaycastVehicle::btVehicleTuning tuning_;
};

}  // namespace eng
