/*
 * Ties a body's membership of the PhysicsWorld to the component's life, and passes velocities,
 * forces and torques on to its Bullet body. While there is no Bullet body, velocities are kept in
 * the pending fields, but forces and torques are dropped. Calls that change motion also wake the
 * body, because Bullet does not move a sleeping one. Poses are not handled here: the world's step
 * writes them back to the transform.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/engine/Engine.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/WheelVehicle.h"

namespace eng {

Rigidbody::Rigidbody() = default;

// Freed while still in the world (the engine disables it first): no callbacks from a half-gone body.
Rigidbody::~Rigidbody() {
    // Null once the PhysicsWorld is gone, since its destructor clears the pointer in the bodies it
    // still holds.
    if (world_) world_->Forget(*this);
}

void Rigidbody::OnEnable() {
    world_ = &Engine::Get().Service<PhysicsWorld>();
    world_->Add(*this);
}

// Leaving the world ends its parts' trigger pairs: both sides, and this body's object, hear the exits here.
void Rigidbody::OnDisable() {
    if (world_) world_->Remove(*this);
}

// Destroyed without being disabled first: the same farewell, before it is freed.
void Rigidbody::OnDestroy() {
    if (world_) world_->Remove(*this);
}

Vector3 Rigidbody::velocity() const { return body_ ? FromBt(body_->getLinearVelocity()) : pendingVelocity_; }

void Rigidbody::SetVelocity(const Vector3& v) {
    if (!body_) {
        pendingVelocity_ = v;
        return;
    }
    body_->setLinearVelocity(ToBt(v));
    // Without this a sleeping body would keep the new velocity but not move until something else
    // woke it.
    body_->activate(true);
}

Vector3 Rigidbody::angularVelocity() const { return body_ ? FromBt(body_->getAngularVelocity()) : pendingAngular_; }

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (!body_) {
        pendingAngular_ = w;
        return;
    }
    body_->setAngularVelocity(ToBt(w));
    body_->activate(true);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    // A Bullet body can exist while out of the world; its pose is not used then, and the transform
    // gives the answer instead.
    if (body_ && inWorld_) return FromBt(body_->getCenterOfMassPosition());
    return transform().TransformPoint(centerOfMass);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    if (!body_) return pendingVelocity_;
    // Linear velocity plus spin cross arm: moving at (0,0,10) and spinning at (0,2,0), a point at
    // arm (1,0,0) moves at (0,0,8).
    return FromBt(body_->getVelocityInLocalPoint(ToBt(worldPoint - worldCenterOfMass())));
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!body_ || isKinematic) return;
    body_->activate(true);
    // Forces build up and act over the next step, while impulses change the velocity at once.
    // Bullet divides by mass, so the two modes that ignore mass multiply by it first: a change of
    // 2 m/s at mass 1000 is an impulse of 2000.
    switch (mode) {
        case ForceMode::Force: body_->applyCentralForce(ToBt(force)); break;
        case ForceMode::Acceleration: body_->applyCentralForce(ToBt(force * mass)); break;
        case ForceMode::Impulse: body_->applyCentralImpulse(ToBt(force)); break;
        case ForceMode::VelocityChange: body_->applyCentralImpulse(ToBt(force * mass)); break;
    }
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    AddForce(transform().TransformDirection(force), mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    if (!body_ || isKinematic) return;
    body_->activate(true);
    // Bullet takes the point relative to the centre of mass, in world axes. A zero arm adds no
    // spin.
    btVector3 arm = ToBt(worldPoint - worldCenterOfMass());
    switch (mode) {
        case ForceMode::Force: body_->applyForce(ToBt(force), arm); break;
        case ForceMode::Acceleration: body_->applyForce(ToBt(force * mass), arm); break;
        case ForceMode::Impulse: body_->applyImpulse(ToBt(force), arm); break;
        case ForceMode::VelocityChange: body_->applyImpulse(ToBt(force * mass), arm); break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!body_ || isKinematic) return;
    body_->activate(true);
    // Acceleration and velocity-change modes scale by the body's inertia.
    btMatrix3x3 inertia = body_->getInvInertiaTensorWorld().inverse();
    // Inertia plays the part that mass plays in AddForce. It is taken in world axes, like the
    // torque, so it depends on how the body is turned now.
    switch (mode) {
        case ForceMode::Force: body_->applyTorque(ToBt(torque)); break;
        case ForceMode::Acceleration: body_->applyTorque(inertia * ToBt(torque)); break;
        case ForceMode::Impulse: body_->applyTorqueImpulse(ToBt(torque)); break;
        case ForceMode::VelocityChange: body_->applyTorqueImpulse(inertia * ToBt(torque)); break;
    }
}

void Rigidbody::WakeUp() {
    if (body_) body_->activate(true);
}

void Rigidbody::Sleep() {
    // A body with wheels is left as it is, so callers cannot count on IsSleeping afterwards.
    if (!body_ || !wheels_.empty()) return;
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    // Forced, because the plain setter leaves a body alone if its deactivation is disabled. The
    // velocities are cleared first so that waking does not resume the old motion.
    body_->forceActivationState(ISLAND_SLEEPING);
}

bool Rigidbody::IsSleeping() const { return body_ && !body_->isActive(); }

}  // namespace eng
