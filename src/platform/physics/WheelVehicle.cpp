#include "platform/physics/WheelVehicle.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/physics/BulletObjects.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RayWalk.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace eng {

namespace {

constexpr float kShortestRay = 1e-6f;      // metres; a wheel ray shorter than this finds nothing
constexpr float kFirstStep = 0.02f;        // seconds: the engine's fixed step, for tuning before the first one
constexpr float kLeastMass = 1e-4f;        // kg; Bullet's spring and damper are per kilogram of chassis
constexpr float kLeastRadius = 0.01f;      // metres
constexpr float kCentimetres = 100.0f;     // per metre, for Bullet's suspension travel
constexpr float kAirborneSpinKept = 0.99f;  // of the rpm, per step, for a wheel off the ground
constexpr float kSecondsPerMinute = 60.0f;
constexpr float kDegreesPerTurn = 360.0f;
constexpr float kRadiansPerTurn = 2.0f * 3.14159265f;
constexpr float kDegreesPerSecondPerRpm = kDegreesPerTurn / kSecondsPerMinute;

}  // namespace

// Wheel rays see the solids the body's layers collide with, never the body itself
// nor any trigger.
class WheelVehicle::Raycaster : public btVehicleRaycaster {
public:
    Raycaster(PhysicsWorld& world, const Rigidbody& body, const btRigidBody& chassis)
        : world_(world), body_(body), chassis_(chassis) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        const btBroadphaseProxy* own = chassis_.getBroadphaseHandle();
        QueryFilter filter{own ? static_cast<uint32_t>(own->m_collisionFilterMask) : 0xFFFFFFFFu, false, &body_};
        btVector3 span = to - from;
        float length = span.length();
        if (length < kShortestRay) return nullptr;
        RayWalk ray(world_, filter, FromBt(from), FromBt(span / length), length);
        if (!ray.Nearest()) return nullptr;
        result.m_hitPointInWorld = from + span * ray.fraction;
        result.m_hitNormalInWorld = ray.normal.normalized();
        result.m_distFraction = ray.fraction;
        return const_cast<btCollisionObject*>(ray.object);
    }

private:
    PhysicsWorld& world_;
    const Rigidbody& body_;
    const btRigidBody& chassis_;
};

WheelVehicle::WheelVehicle(PhysicsWorld& world, const Rigidbody& body, btRigidBody& chassis)
    : world_(world), body_(body), chassis_(chassis), raycaster_(std::make_unique<Raycaster>(world, body, chassis)) {
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning_, &chassis, raycaster_.get());
    vehicle_->setCoordinateSystem(0, 1, 2);
    for (WheelCollider* w : body.wheels())
        vehicle_->addWheel(btVector3(0, 0, 0), btVector3(0, -1, 0), btVector3(-1, 0, 0), w->suspensionDistance,
                           w->radius, tuning_, w->transform().localPosition().z > 0.0f);
    Tune(kFirstStep);
    vehicle_->resetSuspension();
}

WheelVehicle::~WheelVehicle() = default;

void WheelVehicle::Update(float dt) {
    Tune(dt);
    vehicle_->updateVehicle(dt);
}

void WheelVehicle::Tune(float dt) {
    const btTransform toChassis = chassis_.getWorldTransform().inverse();
    const float mass = std::max(body_.mass, kLeastMass);
    for (size_t i = 0; i < body_.wheels().size(); ++i) {
        const WheelCollider& w = *body_.wheels()[i];
        btWheelInfo& info = vehicle_->getWheelInfo(static_cast<int>(i));
        const Transform& t = w.transform();
        const Quaternion q = t.rotation();
        info.m_chassisConnectionPointCS = toChassis * ToBt(t.TransformPoint(w.center));
        info.m_wheelDirectionCS = toChassis.getBasis() * ToBt(q * Vec::down);
        info.m_wheelAxleCS = toChassis.getBasis() * ToBt(q * Vec::left);
        const float travel = std::max(0.0f, w.suspensionDistance);
        info.m_suspensionRestLength1 = travel;
        info.m_maxSuspensionTravelCm = travel * kCentimetres;
        info.m_wheelsRadius = std::max(kLeastRadius, w.radius);
        // Bullet's spring and damper are per kilogram of chassis.
        info.m_suspensionStiffness = std::max(0.0f, w.suspensionSpring.spring) / mass;
        info.m_wheelsDampingCompression = std::max(0.0f, w.suspensionSpring.damper) / mass;
        info.m_wheelsDampingRelaxation = info.m_wheelsDampingCompression;
        info.m_maxSuspensionForce = BT_LARGE_FLOAT;
        info.m_frictionSlip = std::max(0.0f, w.friction);
        info.m_steering = w.steerAngle * Deg2Rad;

        // Bullet takes a push or a brake, not both: a brake that outweighs the
        // motor holds the wheel with what is left of it, else the motor pushes
        // with what the brake leaves.
        const float push = w.motorTorque / info.m_wheelsRadius;
        const float hold = std::max(0.0f, w.brakeTorque) / info.m_wheelsRadius;
        if (hold > std::fabs(push)) {
            info.m_engineForce = 0.0f;
            info.m_brake = (hold - std::fabs(push)) * dt;  // Bullet's brake is an impulse per step
        } else {
            info.m_engineForce = push - std::copysign(hold, push);
            info.m_brake = 0.0f;
        }
    }
}

void WheelVehicle::Read(float dt) {
    const btRigidBody& chassis = chassis_;
    for (size_t i = 0; i < body_.wheels().size(); ++i) {
        WheelCollider& w = *body_.wheels()[i];
        const btWheelInfo& info = vehicle_->getWheelInfo(static_cast<int>(i));
        if (info.m_raycastInfo.m_isInContact) {
            // The rim turns with the ground under it, along the steered wheel's heading.
            btVector3 v = chassis.getVelocityInLocalPoint(info.m_raycastInfo.m_contactPointWS -
                                                          chassis.getCenterOfMassPosition());
            Vector3 heading = w.transform().rotation() * Quat::AngleAxis(w.steerAngle, Vec::up) * Vec::forward;
            Vector3 n = FromBt(info.m_raycastInfo.m_contactNormalWS);
            heading = Normalized(heading - n * glm::dot(heading, n));
            float along = glm::dot(FromBt(v), heading);
            w.rpm_ = along / info.m_wheelsRadius * kSecondsPerMinute / kRadiansPerTurn;
        } else {
            w.rpm_ *= kAirborneSpinKept;
        }
        w.spin_ = std::fmod(w.spin_ + w.rpm_ * kDegreesPerSecondPerRpm * dt, kDegreesPerTurn);
    }
}

}  // namespace eng
