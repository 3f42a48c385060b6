// Turning colliders and bodies into Bullet objects.
//
// A collider is built as one of four kinds (Collider::Kind):
//   Static       no body above it, never moved by code: a Bullet static object;
//   Kinematic    no body, moved by code once (and from then on): a kinematic object,
//                so it pushes bodies and meets triggers;
//   BodyPart     a solid below a Rigidbody: a child shape of the body's compound;
//   BodyTrigger  a trigger below a Rigidbody: a kinematic object of its own that
//                the body carries along after each step.
// Every object of its own carries its layer as filter group and its row of the
// layer matrix as mask. Unbuild undoes any kind and queues the collider to be
// built again at the next sync.
//
// A body is rebuilt whole (Rebuild) when it is marked dirty: a part joined or
// left, a part's shape changed, or its tuning (Rigidbody::Tuning: mass, drag,
// kind, frozen axes, layer, step length...) differs from what it was built
// with. Rebuilding takes it out of Bullet, makes the compound from its parts
// (moving bodies get convex stand-ins for meshes), sets mass, inertia and
// damping, and puts it back; wheels below a moving body make a raycast vehicle.
#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletObjects.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/WheelVehicle.h"

namespace eng {

namespace {

// Bullet refuses a moving body without mass; the least it is given, in kg.
constexpr float kLeastMass = 1e-4f;
// A body with no parts still needs inertia: a solid cube's, I = m / 6 for sides of 1 m.
constexpr float kCubeInertiaDivisor = 6.0f;

// Bullet's damping takes off a fraction each second; drag here slows like
// v' = v / (1 + drag * dt) per step, which also works for drags above 1.
float DampingFor(float drag, float step) {
    if (drag <= 0.0f) return 0.0f;
    return Clamp01(1.0f - std::pow(1.0f + drag * step, -1.0f / step));
}

btVector3 FreeAxes(uint32_t constraints, uint32_t freezeX, uint32_t freezeY, uint32_t freezeZ) {
    return btVector3(constraints & freezeX ? 0 : 1, constraints & freezeY ? 0 : 1, constraints & freezeZ ? 0 : 1);
}

}  // namespace

int PhysicsWorld::GroupOf(int layer) const { return LayerBit(layer); }
int PhysicsWorld::MaskOf(int layer) const { return static_cast<int>(collides_[ValidLayer(layer)]); }

void PhysicsWorld::AddObject(btRigidBody& o, int group, int mask) { world_->addRigidBody(&o, group, mask); }

void PhysicsWorld::RemoveObject(btRigidBody& o) {
    if (o.isInWorld()) world_->removeRigidBody(&o);
}

// --- colliders ----------------------------------------------------------------

void PhysicsWorld::Build(Collider& c) {
    const Transform& t = c.transform();
    Rigidbody* b = FindBody(t);
    c.built_.body = b;
    Entry(c).version = t.version();
    c.built_.parent = t.parent();
    c.built_.layer = c.gameObject().layer;
    c.built_.scale = t.lossyScale();
    c.built_.trigger = c.isTrigger;
    if (b && !c.isTrigger) {
        // Its shape is made when the body is rebuilt, which knows whether the body moves.
        SetKind(c, Collider::Kind::BodyPart);
        b->parts_.push_back(&c);
        MarkDirty(*b);
        return;
    }
    c.built_.shape = c.MakeShape(c.built_.scale, false);
    c.RememberShape();
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, c.built_.shape.get());
    c.built_.object = std::make_unique<btRigidBody>(info);
    c.built_.object->setUserPointer(&c);
    c.built_.object->setUserIndex(kOwnObject);
    int flags = c.built_.object->getCollisionFlags();
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (b) {
        SetKind(c, Collider::Kind::BodyTrigger);
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
        c.built_.object->setActivationState(DISABLE_DEACTIVATION);
        b->triggers_.push_back(&c);
    } else if (c.movedByCode_) {
        SetKind(c, Collider::Kind::Kinematic);
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
        c.built_.object->setActivationState(DISABLE_DEACTIVATION);
    } else {
        SetKind(c, Collider::Kind::Static);
    }
    c.built_.object->setCollisionFlags(flags);
    PlaceOwnObject(c, true);
    const int layer = LayerOf(c);
    AddObject(*c.built_.object, GroupOf(layer), MaskOf(layer));
}

void PhysicsWorld::Unbuild(Collider& c) {
    switch (c.built_.kind) {
        case Collider::Kind::BodyPart: {
            Rigidbody& b = *c.built_.body;
            MarkDirty(b);  // takes the body out of Bullet before its part's shape goes
            b.parts_.erase(std::remove(b.parts_.begin(), b.parts_.end(), &c), b.parts_.end());
            break;
        }
        case Collider::Kind::BodyTrigger: {
            Rigidbody& b = *c.built_.body;
            b.triggers_.erase(std::remove(b.triggers_.begin(), b.triggers_.end(), &c), b.triggers_.end());
            break;
        }
        default:
            break;
    }
    if (c.built_.object) RemoveObject(*c.built_.object);
    c.built_.object.reset();
    c.built_.shape.reset();
    c.built_.body = nullptr;
    c.built_.childIndex = -1;
    SetKind(c, Collider::Kind::Unbuilt);
}

void PhysicsWorld::MakeKinematic(Collider& c) {
    RemoveObject(*c.built_.object);
    int flags = c.built_.object->getCollisionFlags();
    c.built_.object->setCollisionFlags((flags & ~btCollisionObject::CF_STATIC_OBJECT) |
                                       btCollisionObject::CF_KINEMATIC_OBJECT);
    c.built_.object->forceActivationState(DISABLE_DEACTIVATION);
    SetKind(c, Collider::Kind::Kinematic);
    c.movedByCode_ = true;
    const int layer = LayerOf(c);
    AddObject(*c.built_.object, GroupOf(layer), MaskOf(layer));
}

void PhysicsWorld::PlaceOwnObject(Collider& c, bool teleport) {
    btTransform pose = ShapePose(c.transform(), c.Offset(), c.built_.scale);
    c.built_.object->setWorldTransform(pose);
    // Kinematic objects keep their last pose so Bullet can tell their speed.
    if (teleport) c.built_.object->setInterpolationWorldTransform(pose);
    if (c.built_.object->isInWorld()) world_->updateSingleAabb(c.built_.object.get());
}

// --- bodies -------------------------------------------------------------------

btTransform PhysicsWorld::BodyPose(const Rigidbody& b) const {
    const Transform& t = b.transform();
    return ToBt(t.TransformPoint(b.centerOfMass), t.rotation());
}

Rigidbody::Tuning PhysicsWorld::TuningOf(const Rigidbody& b) const {
    return {b.mass,        b.drag,         b.angularDrag,         b.useGravity, b.isKinematic,
            b.constraints, b.centerOfMass, b.gameObject().layer, lastStep_};
}

void PhysicsWorld::MarkDirty(Rigidbody& b) {
    TakeOut(b);
    if (b.dirty_ || b.listIndex_ < 0) return;
    b.dirty_ = true;
    dirtyBodies_.push_back(&b);
    pending_ = true;
}

void PhysicsWorld::TakeOut(Rigidbody& b) {
    if (!b.inWorld_) return;
    RemoveObject(*b.body_);
    b.inWorld_ = false;
}

void PhysicsWorld::Rebuild(Rigidbody& b) {
    TakeOut(b);
    b.dirty_ = false;
    btRigidBody& body = *b.body_;
    const Rigidbody::Tuning tuning = TuningOf(b);
    const bool moving = !tuning.isKinematic;
    btTransform pose = BodyPose(b);
    btTransform toBody = pose.inverse();
    int group = 0, mask = 0;
    body.setCollisionShape(EmptyShape());
    b.compound_ = std::make_unique<btCompoundShape>(false, static_cast<int>(b.parts_.size()));
    for (size_t i = 0; i < b.parts_.size(); ++i) {
        Collider& c = *b.parts_[i];
        const Transform& t = c.transform();
        c.built_.scale = t.lossyScale();
        c.built_.shape.reset();
        c.built_.shape = c.MakeShape(c.built_.scale, moving);
        c.RememberShape();
        c.built_.childIndex = static_cast<int32_t>(i);
        b.compound_->addChildShape(toBody * ShapePose(t, c.Offset(), c.built_.scale), c.built_.shape.get());
        const int layer = LayerOf(c);
        group |= GroupOf(layer);
        mask |= MaskOf(layer);
    }
    if (b.parts_.empty()) {
        const int layer = LayerOf(b);
        group = GroupOf(layer);
        mask = MaskOf(layer);
    } else {
        body.setCollisionShape(b.compound_.get());
    }

    // Mass, kind and tuning; Bullet wants these set while the body is out of the world.
    const float mass = moving ? std::max(tuning.mass, kLeastMass) : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (moving) {
        if (b.parts_.empty())
            inertia = btVector3(1, 1, 1) * (mass / kCubeInertiaDivisor);
        else
            b.compound_->calculateLocalInertia(mass, inertia);
    }
    body.setMassProps(mass, inertia);
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (!moving) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    const uint32_t k = tuning.constraints;
    body.setLinearFactor(
        FreeAxes(k, Rigidbody::FreezePositionX, Rigidbody::FreezePositionY, Rigidbody::FreezePositionZ));
    body.setAngularFactor(
        FreeAxes(k, Rigidbody::FreezeRotationX, Rigidbody::FreezeRotationY, Rigidbody::FreezeRotationZ));
    body.setDamping(DampingFor(tuning.drag, tuning.step), DampingFor(tuning.angularDrag, tuning.step));
    body.setFlags(tuning.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(tuning.useGravity && moving ? ToBt(gravity_) : btVector3(0, 0, 0));
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    body.updateInertiaTensor();
    if (!moving || !b.wheels_.empty())
        body.forceActivationState(DISABLE_DEACTIVATION);
    else
        body.forceActivationState(ACTIVE_TAG);
    b.built_ = tuning;
    b.comOffset_ = tuning.centerOfMass * b.transform().lossyScale();

    AddObject(body, group, mask);
    b.inWorld_ = true;
    b.vehicle_.reset();
    if (!b.wheels_.empty() && moving) {
        for (size_t i = 0; i < b.wheels_.size(); ++i) b.wheels_[i]->index_ = static_cast<int32_t>(i);
        b.vehicle_ = std::make_unique<WheelVehicle>(*this, b, body);
    } else {
        for (WheelCollider* w : b.wheels_) w->index_ = -1;
    }
    b.seenVersion_ = b.transform().version();
    for (Collider* c : b.parts_) {
        Entry(*c).version = c->transform().version();
        c->built_.layer = c->gameObject().layer;
    }
}

}  // namespace eng
