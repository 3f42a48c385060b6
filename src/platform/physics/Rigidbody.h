#pragma once
// A body the simulation moves (or, when isKinematic, that code moves and that
// pushes others). Its shape is made of the solid colliders on its object and
// below it, down to the next Rigidbody; wheel colliders below it make it a
// raycast vehicle. Fields are read before every physics step.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class btCompoundShape;
class btRigidBody;

namespace eng {

class Collider;
class PhysicsWorld;
class WheelCollider;
class WheelVehicle;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
public:
    enum Constraints : uint32_t {
        FreezePositionX = 1u << 1,
        FreezePositionY = 1u << 2,
        FreezePositionZ = 1u << 3,
        FreezeRotationX = 1u << 4,
        FreezeRotationY = 1u << 5,
        FreezeRotationZ = 1u << 6,
        FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
        FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
        FreezeAll = FreezePosition | FreezeRotation,
    };

    Rigidbody();
    ~Rigidbody() override;

    float mass = 1.0f;          // kg
    float drag = 0.0f;          // slowing of the velocity, per second
    float angularDrag = 0.05f;  // slowing of the spin, per second
    bool useGravity = true;
    bool isKinematic = false;
    uint32_t constraints = 0;    // Constraints bits: frozen axes, in world space
    Vector3 centerOfMass{0.0f};  // in the object's frame

    // World space; angular velocity in radians per second.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);
    float speed() const { return Magnitude(velocity()); }  // m/s
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;
    Vector3 worldCenterOfMass() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    void WakeUp();
    void Sleep();
    bool IsSleeping() const;

    const std::vector<WheelCollider*>& wheels() const { return wheels_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class WheelCollider;

    // Everything the Bullet body is tuned with: a change to any of it rebuilds the body.
    struct Tuning {
        float mass = -1.0f;  // none yet: the first rebuild tunes everything
        float drag = 0.0f, angularDrag = 0.0f;
        bool useGravity = true;
        bool isKinematic = false;
        uint32_t constraints = 0;
        Vector3 centerOfMass{0.0f};
        int layer = 0;
        float step = 0.0f;  // damping depends on the step length
        bool operator==(const Tuning&) const = default;
    };

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::vector<Collider*> parts_;     // solid colliders, in compound order
    std::vector<Collider*> triggers_;  // trigger colliders that ride along
    std::vector<WheelCollider*> wheels_;
    std::unique_ptr<WheelVehicle> vehicle_;
    int32_t listIndex_ = -1;
    uint32_t seenVersion_ = 0;
    bool dirty_ = true;  // shape, members or kind changed: rebuild before the next step
    bool inWorld_ = false;
    Tuning built_;             // what the Bullet body was built or last tuned with
    Vector3 comOffset_{0.0f};  // centre of mass from the object's origin, scaled, in its frame
    // Held until the Bullet body exists.
    Vector3 pendingVelocity_{0.0f}, pendingAngular_{0.0f};
    // At the start of the last step, for the speed of a new contact.
    Vector3 stepVelocity_{0.0f}, stepAngular_{0.0f};
};

}  // namespace eng
