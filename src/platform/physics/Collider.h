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
    Rigidbody* attachedRigidbody() const { return built_.body; }
    // Static: never moved by code and not part of a body.
    bool isStatic() const { return built_.kind == Kind::Static; }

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
    // A shape made by MakeShape is live in the physics world: what it reads must not change.
    bool shapeInUse() const { return built_.shape != nullptr; }

private:
    // Below: the physics world's bookkeeping, in two records it alone writes.
    friend class PhysicsWorld;

    enum class Kind : uint8_t { Unbuilt, Static, Kinematic, BodyPart, BodyTrigger };

    // Its place in the world's lists (ColliderRegistry.cpp).
    struct Listing {
        int32_t id = -1;            // stable slot in the world while registered
        int32_t scanIndex = -1;     // place in the world's scan list
        int32_t nextOnObject = -1;  // next collider id on the same transform's tag chain
        bool queued = false;        // waiting in the world's list of moved colliders
    };
    // How it was last built into Bullet (BodyBuilding.cpp), which the field scan compares with.
    struct Build {
        Kind kind = Kind::Unbuilt;
        Rigidbody* body = nullptr;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btRigidBody> object;  // its own Bullet object, unless it is part of a body's shape
        int32_t childIndex = -1;              // place in the body's compound shape
        int layer = 0;
        const Transform* parent = nullptr;
        Vector3 scale{1.0f};
        bool trigger = false;
    };

    PhysicsWorld* world_ = nullptr;
    Listing listing_;
    Build built_;
    bool movedByCode_ = false;  // stays kinematic when switched off and on again
};

}  // namespace eng
