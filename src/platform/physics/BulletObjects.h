#pragma once
// What the physics layer keeps on each Bullet object: its user index says
// whether the user pointer is a Collider (an object of its own) or a Rigidbody
// (a body's compound shape, whose parts are colliders by child index).
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/engine/Transform.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {

inline constexpr int kOwnObject = 0;
inline constexpr int kBodyObject = 1;

inline bool IsTrigger(const btCollisionObject* o) {
    return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}
inline bool IsKinematic(const btCollisionObject* o) {
    return (o->getCollisionFlags() & btCollisionObject::CF_KINEMATIC_OBJECT) != 0;
}
inline bool IsStatic(const btCollisionObject* o) {
    return (o->getCollisionFlags() & btCollisionObject::CF_STATIC_OBJECT) != 0 && !IsKinematic(o);
}
inline bool IsDynamic(const btCollisionObject* o) {
    return (o->getCollisionFlags() & (btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT)) ==
           0;
}
// The Rigidbody a Bullet object belongs to, or none.
inline const void* OwnerBody(const btCollisionObject* o) {
    if (o->getUserIndex() == kBodyObject) return o->getUserPointer();
    auto* c = static_cast<const Collider*>(o->getUserPointer());
    return c ? c->attachedRigidbody() : nullptr;
}
// The shape of a body before its first build, and while it is rebuilt.
inline btCollisionShape* EmptyShape() {
    static btEmptyShape shape;
    return &shape;
}
// A layer out of range counts as the default layer.
inline int ValidLayer(int layer) { return layer >= 0 && layer < PhysicsWorld::kLayerCount ? layer : 0; }
inline int LayerOf(const Component& c) { return ValidLayer(c.gameObject().layer); }
inline int LayerBit(int layer) { return static_cast<int>(1u << ValidLayer(layer)); }

// The pose of a collider's shape: its object's, shifted by its offset scaled with the object.
inline btTransform ShapePose(const Transform& t, const Vector3& offset, const Vector3& scale) {
    Quaternion q = t.rotation();
    return ToBt(t.position() + q * (offset * scale), q);
}

}  // namespace eng
