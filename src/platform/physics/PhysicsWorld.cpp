#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletObjects.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/WheelVehicle.h"

namespace eng {

namespace {

// Solids count as touching from this close; triggers only once they overlap.
constexpr float kSolidContact = 0.01f;

struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (IsStatic(a) && IsStatic(b)) return false;
        if (!IsDynamic(a) && !IsDynamic(b) && !IsTrigger(a) && !IsTrigger(b)) return false;
        const void* owner = OwnerBody(a);
        return !owner || owner != OwnerBody(b);
    }
};

uint64_t PairKey(int32_t a, int32_t b) { return (static_cast<uint64_t>(a) << 32) | static_cast<uint32_t>(b); }

int LayerOf(const Component& c) {
    int l = c.gameObject().layer;
    return l >= 0 && l < 32 ? l : 0;
}

// Bullet's damping takes off a fraction each second; drag here slows like
// v' = v / (1 + drag * dt) per step, which also works for drags above 1.
float DampingFor(float drag, float step) {
    if (drag <= 0.0f) return 0.0f;
    return Clamp01(1.0f - std::pow(1.0f + drag * step, -1.0f / step));
}

btEmptyShape g_emptyShape;

}  // namespace

PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<BulletWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get())),
      filter_(std::make_unique<PairFilter>()) {
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    // Static objects never move on their own; moved ones get their boxes updated here.
    world_->setForceUpdateAllAabbs(false);
    world_->setGravity(ToBt(gravity_));
    std::fill(std::begin(collides_), std::end(collides_), 0xFFFFFFFFu);
    candidates_.reserve(256);
    touching_.reserve(256);
    nextTouching_.reserve(256);
    events_.reserve(64);
    moved_.reserve(256);
    current_ = this;
    Transform::onWatchedMove = &PhysicsWorld::OnWatchedMove;
}

PhysicsWorld::~PhysicsWorld() {
    if (current_ == this) {
        current_ = nullptr;
        Transform::onWatchedMove = nullptr;
    }
    // Components normally leave before the service; any that are left just forget it.
    for (Rigidbody* b : std::vector<Rigidbody*>(bodies_)) Remove(*b);
    while (!scan_.empty()) {
        Collider* c = scan_.back().collider;
        Remove(*c);
        c->world_ = nullptr;
    }
    for (WheelCollider* w : std::vector<WheelCollider*>(wheels_)) {
        Remove(*w);
        w->world_ = nullptr;
    }
}

// --- registration -----------------------------------------------------------

void PhysicsWorld::Add(Collider& c) {
    if (c.id_ >= 0) return;
    int32_t id;
    if (!freeIds_.empty()) {
        id = freeIds_.back();
        freeIds_.pop_back();
        byId_[static_cast<size_t>(id)] = &c;
    } else {
        id = static_cast<int32_t>(byId_.size());
        byId_.push_back(&c);
    }
    c.id_ = id;
    c.listIndex_ = static_cast<int32_t>(scan_.size());
    scan_.push_back({&c, &c.transform(), 0, false});
    Transform& t = c.gameObject().transform();
    c.nextOnObject_ = t.watchTag;
    t.watchTag = id;
    // Built at the next sync, so fields set right after AddComponent count.
    SetKind(c, Collider::Kind::Unbuilt);
    pending_ = true;
}

void PhysicsWorld::Untag(Collider& c) {
    Transform& t = c.gameObject().transform();
    if (t.watchTag == c.id_) {
        t.watchTag = c.nextOnObject_;
    } else {
        for (int32_t id = t.watchTag; id >= 0;) {
            Collider* other = byId_[static_cast<size_t>(id)];
            if (other->nextOnObject_ == c.id_) {
                other->nextOnObject_ = c.nextOnObject_;
                break;
            }
            id = other->nextOnObject_;
        }
    }
    c.nextOnObject_ = -1;
}

void PhysicsWorld::OnWatchedMove(Transform& t) {
    PhysicsWorld* w = current_;
    if (!w) return;
    for (int32_t id = t.watchTag; id >= 0 && static_cast<size_t>(id) < w->byId_.size();) {
        Collider* c = w->byId_[static_cast<size_t>(id)];
        if (!c) return;
        w->Queue(*c);
        id = c->nextOnObject_;
    }
}

void PhysicsWorld::Queue(Collider& c) {
    if (c.queued_ || c.id_ < 0) return;
    c.queued_ = true;
    moved_.push_back(c.id_);
}

void PhysicsWorld::Remove(Collider& c) {
    if (c.id_ < 0) return;
    DropPairs(c.id_);
    Unbuild(c);
    Untag(c);
    c.queued_ = false;
    auto at = static_cast<size_t>(c.listIndex_);
    scan_[at] = scan_.back();
    scan_[at].collider->listIndex_ = c.listIndex_;
    scan_.pop_back();
    byId_[static_cast<size_t>(c.id_)] = nullptr;
    freeIds_.push_back(c.id_);
    c.id_ = -1;
    c.listIndex_ = -1;
    pending_ = true;
}

void PhysicsWorld::Add(Rigidbody& b) {
    if (b.listIndex_ >= 0) return;
    b.listIndex_ = static_cast<int32_t>(bodies_.size());
    bodies_.push_back(&b);
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &g_emptyShape);
    b.body_ = std::make_unique<btRigidBody>(info);
    b.body_->setUserPointer(&b);
    b.body_->setUserIndex(kBodyObject);
    b.body_->setLinearVelocity(ToBt(b.pendingVelocity_));
    b.body_->setAngularVelocity(ToBt(b.pendingAngular_));
    b.builtMass_ = -1.0f;  // tune everything at the first rebuild
    b.dirty_ = false;
    MarkDirty(b);
    // Colliders and wheels below it that were static or on a body further up are now its own.
    for (Collider* c : b.GetComponentsInChildren<Collider>())
        if (c->id_ >= 0 && c->kind_ != Collider::Kind::Unbuilt && FindBody(c->transform()) != c->body_) Unbuild(*c);
    Reattach();
    pending_ = true;
}

void PhysicsWorld::Remove(Rigidbody& b) {
    if (b.listIndex_ < 0) return;
    TakeOut(b);
    b.pendingVelocity_ = FromBt(b.body_->getLinearVelocity());
    b.pendingAngular_ = FromBt(b.body_->getAngularVelocity());
    while (!b.parts_.empty()) Unbuild(*b.parts_.back());
    while (!b.triggers_.empty()) Unbuild(*b.triggers_.back());
    b.vehicle_.reset();
    b.body_.reset();
    b.compound_.reset();
    auto at = static_cast<size_t>(b.listIndex_);
    bodies_[at] = bodies_.back();
    bodies_[at]->listIndex_ = b.listIndex_;
    bodies_.pop_back();
    dirtyBodies_.erase(std::remove(dirtyBodies_.begin(), dirtyBodies_.end(), &b), dirtyBodies_.end());
    b.listIndex_ = -1;
    b.dirty_ = false;
    Reattach();
    pending_ = true;
}

void PhysicsWorld::Add(WheelCollider& w) {
    if (std::find(wheels_.begin(), wheels_.end(), &w) != wheels_.end()) return;
    wheels_.push_back(&w);
    AttachWheel(w, FindBody(w.transform()));
}

void PhysicsWorld::Remove(WheelCollider& w) {
    auto it = std::find(wheels_.begin(), wheels_.end(), &w);
    if (it == wheels_.end()) return;
    AttachWheel(w, nullptr);
    wheels_.erase(it);
}

void PhysicsWorld::AttachWheel(WheelCollider& w, Rigidbody* b) {
    if (w.body_ == b) return;
    if (Rigidbody* old = w.body_) {
        old->wheels_.erase(std::remove(old->wheels_.begin(), old->wheels_.end(), &w), old->wheels_.end());
        MarkDirty(*old);
    }
    w.body_ = b;
    w.index_ = -1;
    if (b) {
        b->wheels_.push_back(&w);
        MarkDirty(*b);
    }
}

void PhysicsWorld::Reattach() {
    for (WheelCollider* w : wheels_) AttachWheel(*w, FindBody(w->transform()));
}

Rigidbody* PhysicsWorld::FindBody(const Transform& from) const {
    for (const Transform* t = &from; t; t = t->parent()) {
        Rigidbody* b = t->gameObject().GetComponent<Rigidbody>();
        if (b && b->listIndex_ >= 0) return b;
    }
    return nullptr;
}

// --- Bullet objects -----------------------------------------------------------

void PhysicsWorld::AddObject(btRigidBody& o, int group, int mask) { world_->addRigidBody(&o, group, mask); }

void PhysicsWorld::RemoveObject(btRigidBody& o) {
    if (o.isInWorld()) world_->removeRigidBody(&o);
}

void PhysicsWorld::Build(Collider& c) {
    const Transform& t = c.transform();
    Rigidbody* b = FindBody(t);
    c.body_ = b;
    Entry(c).version = t.version();
    c.seenParent_ = t.parent();
    c.seenLayer_ = c.gameObject().layer;
    c.builtScale_ = t.lossyScale();
    c.builtTrigger_ = c.isTrigger;
    if (b && !c.isTrigger) {
        // Its shape is made when the body is rebuilt, which knows whether the body moves.
        SetKind(c, Collider::Kind::BodyPart);
        b->parts_.push_back(&c);
        MarkDirty(*b);
        return;
    }
    c.shape_ = c.MakeShape(c.builtScale_, false);
    c.RememberShape();
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, c.shape_.get());
    c.object_ = std::make_unique<btRigidBody>(info);
    c.object_->setUserPointer(&c);
    c.object_->setUserIndex(kOwnObject);
    int flags = c.object_->getCollisionFlags();
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (b) {
        SetKind(c, Collider::Kind::BodyTrigger);
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
        c.object_->setActivationState(DISABLE_DEACTIVATION);
        b->triggers_.push_back(&c);
    } else if (c.movedByCode_) {
        SetKind(c, Collider::Kind::Kinematic);
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
        c.object_->setActivationState(DISABLE_DEACTIVATION);
    } else {
        SetKind(c, Collider::Kind::Static);
    }
    c.object_->setCollisionFlags(flags);
    PlaceOwnObject(c, true);
    int layer = LayerOf(c);
    AddObject(*c.object_, LayerBit(layer), static_cast<int>(collides_[layer]));
}

void PhysicsWorld::Unbuild(Collider& c) {
    switch (c.kind_) {
        case Collider::Kind::BodyPart: {
            Rigidbody& b = *c.body_;
            MarkDirty(b);  // takes the body out of Bullet before its part's shape goes
            b.parts_.erase(std::remove(b.parts_.begin(), b.parts_.end(), &c), b.parts_.end());
            break;
        }
        case Collider::Kind::BodyTrigger: {
            Rigidbody& b = *c.body_;
            b.triggers_.erase(std::remove(b.triggers_.begin(), b.triggers_.end(), &c), b.triggers_.end());
            break;
        }
        default:
            break;
    }
    if (c.object_) RemoveObject(*c.object_);
    c.object_.reset();
    c.shape_.reset();
    c.body_ = nullptr;
    c.childIndex_ = -1;
    SetKind(c, Collider::Kind::Unbuilt);
}

PhysicsWorld::ScanEntry& PhysicsWorld::Entry(const Collider& c) { return scan_[static_cast<size_t>(c.listIndex_)]; }

void PhysicsWorld::SetKind(Collider& c, Collider::Kind kind) {
    c.kind_ = kind;
    if (c.listIndex_ >= 0) Entry(c).quiet = c.kind_ == Collider::Kind::Static;
    if (kind == Collider::Kind::Unbuilt) Queue(c);  // to be built again at the next sync
}

void PhysicsWorld::MakeKinematic(Collider& c) {
    RemoveObject(*c.object_);
    int flags = c.object_->getCollisionFlags();
    c.object_->setCollisionFlags((flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT);
    c.object_->forceActivationState(DISABLE_DEACTIVATION);
    SetKind(c, Collider::Kind::Kinematic);
    c.movedByCode_ = true;
    int layer = LayerOf(c);
    AddObject(*c.object_, LayerBit(layer), static_cast<int>(collides_[layer]));
}

void PhysicsWorld::PlaceOwnObject(Collider& c, bool teleport) {
    const Transform& t = c.transform();
    Quaternion q = t.rotation();
    btTransform pose = ToBt(t.position() + q * (c.Offset() * c.builtScale_), q);
    c.object_->setWorldTransform(pose);
    // Kinematic objects keep their last pose so Bullet can tell their speed.
    if (teleport) c.object_->setInterpolationWorldTransform(pose);
    if (c.object_->isInWorld()) world_->updateSingleAabb(c.object_.get());
}

btTransform PhysicsWorld::BodyPose(const Rigidbody& b) const {
    const Transform& t = b.transform();
    return ToBt(t.TransformPoint(b.centerOfMass), t.rotation());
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
    const bool moving = !b.isKinematic;
    btTransform pose = BodyPose(b);
    btTransform toBody = pose.inverse();
    int group = 0, mask = 0;
    body.setCollisionShape(&g_emptyShape);
    b.compound_ = std::make_unique<btCompoundShape>(false, static_cast<int>(b.parts_.size()));
    for (size_t i = 0; i < b.parts_.size(); ++i) {
        Collider& c = *b.parts_[i];
        const Transform& t = c.transform();
        c.builtScale_ = t.lossyScale();
        c.shape_.reset();
        c.shape_ = c.MakeShape(c.builtScale_, moving);
        c.RememberShape();
        c.childIndex_ = static_cast<int32_t>(i);
        Quaternion q = t.rotation();
        btTransform world = ToBt(t.position() + q * (c.Offset() * c.builtScale_), q);
        b.compound_->addChildShape(toBody * world, c.shape_.get());
        int layer = LayerOf(c);
        group |= LayerBit(layer);
        mask |= static_cast<int>(collides_[layer]);
    }
    if (b.parts_.empty()) {
        int layer = LayerOf(b);
        group = LayerBit(layer);
        mask = static_cast<int>(collides_[layer]);
    } else {
        body.setCollisionShape(b.compound_.get());
    }

    // Mass, kind and tuning; Bullet wants these set while the body is out of the world.
    const float mass = moving ? std::max(b.mass, 1e-4f) : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (moving) {
        if (b.parts_.empty())
            inertia = btVector3(1, 1, 1) * (mass / 6.0f);
        else
            b.compound_->calculateLocalInertia(mass, inertia);
    }
    body.setMassProps(mass, inertia);
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (!moving) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    const uint32_t k = b.constraints;
    body.setLinearFactor(btVector3(k & Rigidbody::FreezePositionX ? 0 : 1, k & Rigidbody::FreezePositionY ? 0 : 1,
                                   k & Rigidbody::FreezePositionZ ? 0 : 1));
    body.setAngularFactor(btVector3(k & Rigidbody::FreezeRotationX ? 0 : 1, k & Rigidbody::FreezeRotationY ? 0 : 1,
                                    k & Rigidbody::FreezeRotationZ ? 0 : 1));
    body.setDamping(DampingFor(b.drag, lastStep_), DampingFor(b.angularDrag, lastStep_));
    body.setFlags(b.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(b.useGravity && moving ? ToBt(gravity_) : btVector3(0, 0, 0));
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    body.updateInertiaTensor();
    if (!moving || !b.wheels_.empty())
        body.forceActivationState(DISABLE_DEACTIVATION);
    else
        body.forceActivationState(ACTIVE_TAG);
    b.builtMass_ = b.mass;
    b.builtKinematic_ = b.isKinematic;
    b.builtConstraints_ = b.constraints;
    b.builtDrag_ = b.drag;
    b.builtAngularDrag_ = b.angularDrag;
    b.builtGravity_ = b.useGravity;
    b.builtCenterOfMass_ = b.centerOfMass;
    b.comOffset_ = b.centerOfMass * b.transform().lossyScale();

    AddObject(body, group, mask);
    b.inWorld_ = true;
    b.vehicle_.reset();
    if (!b.wheels_.empty() && moving) {
        for (size_t i = 0; i < b.wheels_.size(); ++i) b.wheels_[i]->index_ = static_cast<int32_t>(i);
        b.vehicle_ = std::make_unique<WheelVehicle>(*this, b);
    } else {
        for (WheelCollider* w : b.wheels_) w->index_ = -1;
    }
    b.seenVersion_ = b.transform().version();
    b.seenLayer_ = b.gameObject().layer;
    for (Collider* c : b.parts_) {
        Entry(*c).version = c->transform().version();
        c->seenLayer_ = c->gameObject().layer;
    }
}

bool PhysicsWorld::FieldsChanged(const Rigidbody& b) const {
    return b.mass != b.builtMass_ || b.isKinematic != b.builtKinematic_ || b.constraints != b.builtConstraints_ ||
           b.drag != b.builtDrag_ || b.angularDrag != b.builtAngularDrag_ || b.useGravity != b.builtGravity_ ||
           b.centerOfMass != b.builtCenterOfMass_ || b.gameObject().layer != b.seenLayer_;
}

// --- the scan: what code changed since the last look -------------------------

void PhysicsWorld::SyncTransforms() {
    if (!pending_ && moved_.empty()) return;
    Scan(false);
}

void PhysicsWorld::Scan(bool step) {
    size_t built = 0;
    for (size_t k = 0; k < moved_.size(); ++k) {
        Collider* c = byId_[static_cast<size_t>(moved_[k])];
        if (!c || !c->queued_) continue;
        c->queued_ = false;
        if (c->kind_ == Collider::Kind::Unbuilt) {
            Build(*c);
            ++built;
        } else if (Entry(*c).transform->version() != Entry(*c).version) {
            Moved(*c);
            if (c->isTrigger != c->builtTrigger_ || c->ShapeChanged()) Reshape(*c);
            if (c->gameObject().layer != c->seenLayer_) Relayer(*c);
        }
    }
    moved_.clear();
    if (step) {
        // Fields have no change report: look at them, static colliders' in turns.
        const size_t phase = scanPhase_++ % kQuietTurns;
        for (size_t i = 0; i < scan_.size(); ++i) {
            ScanEntry& e = scan_[i];
            if (e.quiet && i % kQuietTurns != phase) continue;
            Collider& c = *e.collider;
            if (c.kind_ == Collider::Kind::Unbuilt) continue;
            if (c.isTrigger != c.builtTrigger_ || c.ShapeChanged()) Reshape(c);
            if (c.gameObject().layer != c.seenLayer_) Relayer(c);
        }
    }
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody& b = *bodies_[i];
        if (b.dirty_) continue;
        if (FieldsChanged(b))
            MarkDirty(b);
        else if (b.transform().version() != b.seenVersion_)
            MoveBody(b);
    }
    for (size_t i = 0; i < dirtyBodies_.size(); ++i) Rebuild(*dirtyBodies_[i]);
    dirtyBodies_.clear();
    if (refilter_) Refilter();
    // A scene's worth of new colliders makes a badly shaped box tree. Bullet moves
    // resting objects to its tree of still ones over its next two steps, one by
    // one; reshape both trees once that is done.
    if (built > 256) reshapeTreeIn_ = 5;
    pending_ = false;
}

void PhysicsWorld::Moved(Collider& c) {
    const Transform& t = c.transform();
    Entry(c).version = t.version();
    if (t.parent() != c.seenParent_) {
        // A new parent may mean another body (or none).
        Unbuild(c);
        Build(c);
        return;
    }
    if (t.lossyScale() != c.builtScale_) {
        Reshape(c);
        return;
    }
    switch (c.kind_) {
        case Collider::Kind::Static:
            MakeKinematic(c);
            PlaceOwnObject(c, false);
            break;
        case Collider::Kind::Kinematic:
        case Collider::Kind::BodyTrigger:
            PlaceOwnObject(c, false);
            break;
        case Collider::Kind::BodyPart: {
            // Moved along with its body, or by itself within it?
            Rigidbody& b = *c.body_;
            if (b.dirty_ || !b.compound_ || c.childIndex_ < 0) break;
            Quaternion q = t.rotation();
            btTransform world = ToBt(t.position() + q * (c.Offset() * c.builtScale_), q);
            btTransform local = BodyPose(b).inverse() * world;
            const btTransform& built = b.compound_->getChildTransform(c.childIndex_);
            if ((local.getOrigin() - built.getOrigin()).length2() > 1e-8f ||
                std::fabs(std::fabs(local.getRotation().dot(built.getRotation())) - 1.0f) > 1e-6f) {
                // A part moving on its body (a door, a barrier arm): move it within the shape.
                b.compound_->updateChildTransform(c.childIndex_, local, true);
                if (b.inWorld_) world_->updateSingleAabb(b.body_.get());
            }
            break;
        }
        case Collider::Kind::Unbuilt:
            break;
    }
}

void PhysicsWorld::Reshape(Collider& c) {
    if (c.kind_ == Collider::Kind::BodyPart && c.isTrigger == c.builtTrigger_) {
        MarkDirty(*c.body_);
        return;
    }
    Unbuild(c);
    Build(c);
}

void PhysicsWorld::Relayer(Collider& c) {
    c.seenLayer_ = c.gameObject().layer;
    if (c.kind_ == Collider::Kind::BodyPart) {
        MarkDirty(*c.body_);
        return;
    }
    if (!c.object_ || !c.object_->getBroadphaseHandle()) return;
    int layer = LayerOf(c);
    c.object_->getBroadphaseHandle()->m_collisionFilterGroup = LayerBit(layer);
    c.object_->getBroadphaseHandle()->m_collisionFilterMask = static_cast<int>(collides_[layer]);
    world_->refreshBroadphaseProxy(c.object_.get());
}

void PhysicsWorld::MoveBody(Rigidbody& b) {
    b.seenVersion_ = b.transform().version();
    if (!b.inWorld_) return;
    btTransform pose = BodyPose(b);
    b.body_->setWorldTransform(pose);
    if (!b.builtKinematic_) {
        // Placed by code: a jump, not a motion Bullet should turn into speed.
        b.body_->setInterpolationWorldTransform(pose);
        b.body_->activate(true);
    }
    world_->updateSingleAabb(b.body_.get());
}

void PhysicsWorld::Refilter() {
    refilter_ = false;
    for (ScanEntry& e : scan_)
        if (Collider* c = e.collider; c->object_) {
            c->seenLayer_ = -1;
            Relayer(*c);
        }
    for (Rigidbody* b : bodies_) MarkDirty(*b);
    for (size_t i = 0; i < dirtyBodies_.size(); ++i) Rebuild(*dirtyBodies_[i]);
    dirtyBodies_.clear();
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log("IgnoreLayerCollision: layers must be 0..31, got " + std::to_string(a) + " and " + std::to_string(b));
        return;
    }
    const uint32_t beforeA = collides_[a], beforeB = collides_[b];
    if (ignore) {
        collides_[a] &= ~(1u << b);
        collides_[b] &= ~(1u << a);
    } else {
        collides_[a] |= 1u << b;
        collides_[b] |= 1u << a;
    }
    if (collides_[a] != beforeA || collides_[b] != beforeB) {
        refilter_ = true;
        pending_ = true;
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (collides_[a] & (1u << b)) == 0;
}

void PhysicsWorld::SetGravity(const Vector3& g) {
    gravity_ = g;
    world_->setGravity(ToBt(g));
    for (Rigidbody* b : bodies_)
        if (b->inWorld_ && b->useGravity && !b->isKinematic) {
            b->body_->setGravity(ToBt(g));
            b->body_->activate(true);
        }
}

// --- the step -----------------------------------------------------------------

void PhysicsWorld::PhysicsStep(float dt) {
    if (dt <= 0.0f) return;
    if (dt != lastStep_) {
        lastStep_ = dt;
        for (Rigidbody* b : bodies_) b->builtDrag_ = -1.0f;  // damping depends on the step
    }
    Scan(true);
    for (WheelCollider* w : wheels_)
        if (!w->body_ && !w->warned_) {
            // Said at the step, not when enabled: a scene may add the body after the wheels.
            Log("wheel collider on " + w->name() + " has no rigid body above it and does nothing");
            w->warned_ = true;
        }
    for (Rigidbody* b : bodies_) {
        if (!b->inWorld_) continue;
        btRigidBody& body = *b->body_;
        if (b->constraints) {
            // Bullet only scales what forces do; a velocity set by code must obey frozen axes too.
            body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
            body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
        }
        b->stepVelocity_ = FromBt(body.getLinearVelocity());
        b->stepAngular_ = FromBt(body.getAngularVelocity());
        if (b->vehicle_) b->vehicle_->Update(dt);
    }
    world_->stepSimulation(dt, 0);
    if (reshapeTreeIn_ > 0 && --reshapeTreeIn_ == 0) static_cast<btDbvtBroadphase&>(*broadphase_).optimize();
    WriteBack(dt);
    CollectContacts();
    Report();
}

void PhysicsWorld::WriteBack(float dt) {
    for (Rigidbody* b : bodies_) {
        if (!b->inWorld_ || b->builtKinematic_ || !b->body_->isActive()) continue;
        const btTransform& pose = b->body_->getWorldTransform();
        Quaternion q = FromBt(pose.getRotation());
        Transform& t = b->transform();
        t.SetPosition(FromBt(pose.getOrigin()) - q * b->comOffset_);
        t.SetRotation(q);
        world_->updateSingleAabb(b->body_.get());
        if (b->vehicle_) b->vehicle_->Read(dt);
    }
    // Only now, after every body moved, are the versions final.
    for (Rigidbody* b : bodies_) {
        if (!b->inWorld_ || b->builtKinematic_) continue;
        b->seenVersion_ = b->transform().version();
        for (Collider* c : b->parts_) Entry(*c).version = c->transform().version();
        for (Collider* c : b->triggers_) {
            if (!c->object_) continue;
            PlaceOwnObject(*c, false);
            Entry(*c).version = c->transform().version();
        }
    }
}

// --- contacts -----------------------------------------------------------------

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* o, int child) const {
    if (o->getUserIndex() != kBodyObject) return static_cast<Collider*>(o->getUserPointer());
    auto* b = static_cast<const Rigidbody*>(o->getUserPointer());
    if (b->parts_.empty()) return nullptr;
    if (child >= 0 && static_cast<size_t>(child) < b->parts_.size()) return b->parts_[static_cast<size_t>(child)];
    return b->parts_.front();
}

void PhysicsWorld::CollectContacts() {
    candidates_.clear();
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        int best = 0;
        for (int j = 1; j < points; ++j)
            if (m->getContactPoint(j).getDistance() < m->getContactPoint(best).getDistance()) best = j;
        const btManifoldPoint& p = m->getContactPoint(best);
        Collider* a = ColliderOf(m->getBody0(), p.m_index0);
        Collider* b = ColliderOf(m->getBody1(), p.m_index1);
        if (!a || !b || a == b || a->id_ < 0 || b->id_ < 0) continue;
        if (!(collides_[LayerOf(*a)] & (1u << LayerOf(*b)))) continue;
        const bool trigger = IsTrigger(m->getBody0()) || IsTrigger(m->getBody1());
        int32_t ia = a->id_, ib = b->id_;
        if (ia > ib) std::swap(ia, ib);
        candidates_.push_back({PairKey(ia, ib), ia, ib, i, p.getDistance(), trigger});
    }
    std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& x, const Candidate& y) {
        return x.key != y.key ? x.key < y.key : x.depth < y.depth;
    });

    nextTouching_.clear();
    events_.clear();
    size_t j = 0;
    auto left = [&](const Pair& p) {
        if (!p.trigger) return;
        Event e;
        e.a = byId_[static_cast<size_t>(p.a)];
        e.b = byId_[static_cast<size_t>(p.b)];
        e.kind = Event::Exit;
        events_.push_back(e);
    };
    for (size_t i = 0; i < candidates_.size(); ++i) {
        const Candidate& c = candidates_[i];
        if (i > 0 && candidates_[i - 1].key == c.key) continue;  // the deepest contact of the pair came first
        while (j < touching_.size() && touching_[j].key < c.key) left(touching_[j++]);
        const bool was = j < touching_.size() && touching_[j].key == c.key;
        if (was || c.depth <= (c.trigger ? 0.0f : kSolidContact)) {
            nextTouching_.push_back({c.key, c.a, c.b, c.trigger});
            if (!was) AddEnter(c);
        }
        if (was) ++j;
    }
    while (j < touching_.size()) left(touching_[j++]);
    std::swap(touching_, nextTouching_);
}

void PhysicsWorld::AddEnter(const Candidate& c) {
    Event e;
    e.a = byId_[static_cast<size_t>(c.a)];
    e.b = byId_[static_cast<size_t>(c.b)];
    e.kind = Event::Enter;
    if (!c.trigger) {
        e.kind = Event::Touch;
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(c.manifold);
        const btManifoldPoint* deepest = &m->getContactPoint(0);
        for (int k = 1; k < m->getNumContacts(); ++k)
            if (m->getContactPoint(k).getDistance() < deepest->getDistance()) deepest = &m->getContactPoint(k);
        e.point = FromBt(deepest->getPositionWorldOnB());
        // Bullet's normal points from body 1 towards body 0; make it point from b towards a.
        Vector3 n = FromBt(deepest->m_normalWorldOnB);
        bool aIsBody0 = ColliderOf(m->getBody0(), deepest->m_index0) == e.a;
        e.normal = aIsBody0 ? n : -n;
        e.velocityA = PointVelocity(*e.a, e.point);
        e.velocityB = PointVelocity(*e.b, e.point);
    }
    events_.push_back(e);
}

Vector3 PhysicsWorld::PointVelocity(const Collider& c, const Vector3& point) const {
    if (const Rigidbody* b = c.body_) {
        if (!b->body_) return Vector3(0.0f);
        if (!b->isKinematic) {
            Vector3 com = FromBt(b->body_->getCenterOfMassPosition());
            return b->stepVelocity_ + glm::cross(b->stepAngular_, point - com);
        }
        return FromBt(b->body_->getVelocityInLocalPoint(ToBt(point) - b->body_->getCenterOfMassPosition()));
    }
    if (!c.object_) return Vector3(0.0f);
    return FromBt(c.object_->getVelocityInLocalPoint(ToBt(point) - c.object_->getCenterOfMassPosition()));
}

void PhysicsWorld::DropPairs(int32_t id) {
    touching_.erase(std::remove_if(touching_.begin(), touching_.end(),
                                   [id](const Pair& p) { return p.a == id || p.b == id; }),
                    touching_.end());
}

namespace {

// Contacts go to every component of the collider's object (disabled ones too, so a
// script can switch itself on in response) and of its body's object.
template <class Fn> void Tell(Collider& c, Fn&& fn) {
    GameObject& own = c.gameObject();
    GameObject* bodyObject = c.attachedRigidbody() ? &c.attachedRigidbody()->gameObject() : nullptr;
    auto deliver = [&](GameObject& o) {
        for (size_t i = 0; i < o.components().size(); ++i) {
            if (!o.activeInHierarchy()) return;
            fn(*o.components()[i]);
        }
    };
    deliver(own);
    if (bodyObject && bodyObject != &own) deliver(*bodyObject);
}

}  // namespace

bool PhysicsWorld::Live(const Collider* c) const { return c->id_ >= 0 && byId_[static_cast<size_t>(c->id_)] == c; }

void PhysicsWorld::Report() {
    for (size_t i = 0; i < events_.size(); ++i) {
        const Event e = events_[i];
        if (!Live(e.a) || !Live(e.b)) continue;
        switch (e.kind) {
            case Event::Enter:
                Tell(*e.a, [&](Component& c) { c.OnTriggerEnter(*e.b); });
                if (Live(e.a) && Live(e.b)) Tell(*e.b, [&](Component& c) { c.OnTriggerEnter(*e.a); });
                break;
            case Event::Exit:
                Tell(*e.a, [&](Component& c) { c.OnTriggerExit(*e.b); });
                if (Live(e.a) && Live(e.b)) Tell(*e.b, [&](Component& c) { c.OnTriggerExit(*e.a); });
                break;
            case Event::Touch: {
                Collision toA{e.b, &e.b->gameObject(), e.b->attachedRigidbody(), e.point, e.normal,
                              e.velocityB - e.velocityA, Magnitude(e.velocityB - e.velocityA)};
                Collision toB{e.a, &e.a->gameObject(), e.a->attachedRigidbody(), e.point, -e.normal,
                              e.velocityA - e.velocityB, toA.relativeSpeed};
                Tell(*e.a, [&](Component& c) { c.OnCollisionEnter(toA); });
                if (Live(e.a) && Live(e.b)) Tell(*e.b, [&](Component& c) { c.OnCollisionEnter(toB); });
                break;
            }
        }
    }
    events_.clear();
}

float PhysicsWorld::Reach(const Vector3& from) const {
    btVector3 lo, hi;
    broadphase_->getBroadphaseAabb(lo, hi);
    if (lo.x() > hi.x()) return 0.0f;
    float far = 0.0f;
    for (int i = 0; i < 8; ++i) {
        Vector3 corner(i & 1 ? hi.x() : lo.x(), i & 2 ? hi.y() : lo.y(), i & 4 ? hi.z() : lo.z());
        far = std::max(far, Distance(from, corner));
    }
    return far + 1.0f;
}

}  // namespace eng
