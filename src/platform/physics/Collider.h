#pragma once
// Base of every shape that takes part in physics, solid or trigger. With no
// Rigidbody on its object or above it a collider is static; once code moves it,
// it turns kinematic (it pushes bodies and meets triggers); below a Rigidbody it
// is part of that body.
#include <cstdint>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class btCollisionShape;
class btRigidBody;

namespace eng {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger = false;

    // The body this collider belongs to (the nearest active Rigidbody above it), or none.
    Rigidbody* attachedRigidbody() const { return body_; }
    // Static: never moved by code and not part of a body.
    bool isStatic() const { return kind_ == Kind::Static; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // The shape in the object's frame, sized by the object's world scale, without
    // the offset; `onMovingBody` when it will be part of a dynamic body.
    virtual std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale, bool onMovingBody) const = 0;
    // The collider's offset from its object, in the object's frame (scaled with it).
    virtual Vector3 Offset() const { return Vector3(0.0f); }
    // True when the fields that shape it changed since the last MakeShape.
    virtual bool ShapeChanged() const = 0;
    virtual void RememberShape() = 0;

private:
    friend class PhysicsWorld;

    enum class Kind : uint8_t { Unbuilt, Static, Kinematic, BodyPart, BodyTrigger };

    PhysicsWorld* world_ = nullptr;
    Rigidbody* body_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btRigidBody> object_;  // its own Bullet object, unless it is part of a body's shape
    int32_t id_ = -1;                      // stable slot in the world while registered
    int32_t listIndex_ = -1;               // place in the world's scan list
    int32_t childIndex_ = -1;              // place in the body's compound shape
    int32_t nextOnObject_ = -1;            // next collider id on the same transform's tag chain
    int seenLayer_ = 0;
    const Transform* seenParent_ = nullptr;
    Vector3 builtScale_{1.0f};
    Kind kind_ = Kind::Unbuilt;
    bool builtTrigger_ = false;
    bool movedByCode_ = false;  // stays kinematic when switched off and on again
    bool queued_ = false;       // waiting in the world's list of moved colliders
};

}  // namespace eng
