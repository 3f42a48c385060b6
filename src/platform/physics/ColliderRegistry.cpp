// The world's registry: which colliders, bodies and wheels take part, and the
// transform watch that tells it which of them code moved.
//
// Colliders: each gets a stable id (a slot in byId_, reused once freed) and an
// entry in the dense scan list (swap-removed). Every collider tags its
// object's transform: Transform::watchTag starts a chain of collider ids
// linked through Collider::nextOnObject_. A move of a tagged transform calls
// OnWatchedMove, which queues each collider of the chain once (moved_), so a
// sync handles only what moved. A new collider is queued unbuilt and built at
// the next sync, so fields set right after AddComponent count.
//
// Leaving: a collider's trigger pairs end as it goes (Part), and their exits
// are told once the registry is consistent again (SayFarewells), before the
// collider can be freed. A body that leaves ends the pairs of its parts too,
// since its object no longer hears them; its parts stay and are built again
// without it.
//
// Bodies and wheels: bodies_ is a swap-removed list; each wheel is attached
// to the nearest registered body above it, looked for again whenever a body
// joins or leaves.
#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletObjects.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/WheelVehicle.h"

namespace eng {

// --- colliders ----------------------------------------------------------------

void PhysicsWorld::Add(Collider& c) {
    if (c.listing_.id >= 0) return;
    int32_t id;
    if (!freeIds_.empty()) {
        id = freeIds_.back();
        freeIds_.pop_back();
        byId_[static_cast<size_t>(id)] = &c;
    } else {
        id = static_cast<int32_t>(byId_.size());
        byId_.push_back(&c);
        // Every id may be free at once (a red zone switched off and on): room
        // for all of them, so removing a collider never grows the free list.
        if (freeIds_.capacity() < byId_.size()) freeIds_.reserve(2 * byId_.size());
    }
    c.listing_.id = id;
    c.listing_.scanIndex = static_cast<int32_t>(scan_.size());
    scan_.push_back({&c, &c.transform(), 0, false});
    Transform& t = c.gameObject().transform();
    c.listing_.nextOnObject = t.watchTag;
    t.watchTag = id;
    SetKind(c, Collider::Kind::Unbuilt);
    pending_ = true;
}

void PhysicsWorld::Remove(Collider& c) {
    if (c.listing_.id < 0) return;
    const size_t from = farewells_.size();
    Part(c, c.built_.body);
    Unregister(c);
    SayFarewells(from);
}

void PhysicsWorld::Forget(Collider& c) {
    if (c.listing_.id < 0) return;
    parted_.clear();
    contacts_.Leave(c.listing_.id, parted_);
    Unregister(c);
}

void PhysicsWorld::Unregister(Collider& c) {
    Unbuild(c);
    Untag(c);
    c.listing_.queued = false;
    auto at = static_cast<size_t>(c.listing_.scanIndex);
    scan_[at] = scan_.back();
    scan_[at].collider->listing_.scanIndex = c.listing_.scanIndex;
    scan_.pop_back();
    byId_[static_cast<size_t>(c.listing_.id)] = nullptr;
    freeIds_.push_back(c.listing_.id);
    c.listing_.id = -1;
    c.listing_.scanIndex = -1;
    pending_ = true;
}

bool PhysicsWorld::Live(const Collider* c) const {
    return c->listing_.id >= 0 && byId_[static_cast<size_t>(c->listing_.id)] == c;
}

PhysicsWorld::ScanEntry& PhysicsWorld::Entry(const Collider& c) {
    return scan_[static_cast<size_t>(c.listing_.scanIndex)];
}

void PhysicsWorld::SetKind(Collider& c, Collider::Kind kind) {
    c.built_.kind = kind;
    if (c.listing_.scanIndex >= 0) Entry(c).quiet = c.built_.kind == Collider::Kind::Static;
    if (kind == Collider::Kind::Unbuilt) Queue(c);  // to be built again at the next sync
}

// --- the transform watch --------------------------------------------------------

void PhysicsWorld::Untag(Collider& c) {
    Transform& t = c.gameObject().transform();
    if (t.watchTag == c.listing_.id) {
        t.watchTag = c.listing_.nextOnObject;
    } else {
        for (int32_t id = t.watchTag; id >= 0;) {
            Collider* other = byId_[static_cast<size_t>(id)];
            if (other->listing_.nextOnObject == c.listing_.id) {
                other->listing_.nextOnObject = c.listing_.nextOnObject;
                break;
            }
            id = other->listing_.nextOnObject;
        }
    }
    c.listing_.nextOnObject = -1;
}

void PhysicsWorld::OnWatchedMove(Transform& t) {
    PhysicsWorld* w = current_;
    if (!w) return;
    for (int32_t id = t.watchTag; id >= 0 && static_cast<size_t>(id) < w->byId_.size();) {
        Collider* c = w->byId_[static_cast<size_t>(id)];
        if (!c) return;
        w->Queue(*c);
        id = c->listing_.nextOnObject;
    }
}

void PhysicsWorld::Queue(Collider& c) {
    if (c.listing_.queued || c.listing_.id < 0) return;
    c.listing_.queued = true;
    moved_.push_back(c.listing_.id);
}

// --- bodies -------------------------------------------------------------------

void PhysicsWorld::Add(Rigidbody& b) {
    if (b.listIndex_ >= 0) return;
    b.listIndex_ = static_cast<int32_t>(bodies_.size());
    bodies_.push_back(&b);
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, EmptyShape());
    b.body_ = std::make_unique<btRigidBody>(info);
    b.body_->setUserPointer(&b);
    b.body_->setUserIndex(kBodyObject);
    b.body_->setLinearVelocity(ToBt(b.pendingVelocity_));
    b.body_->setAngularVelocity(ToBt(b.pendingAngular_));
    b.built_ = Rigidbody::Tuning{};  // tune everything at the first rebuild
    b.dirty_ = false;
    MarkDirty(b);
    // Colliders and wheels below it that were static or on a body further up are now its own.
    for (Collider* c : b.GetComponentsInChildren<Collider>())
        if (c->listing_.id >= 0 && c->built_.kind != Collider::Kind::Unbuilt &&
            FindBody(c->transform()) != c->built_.body)
            Unbuild(*c);
    Reattach();
    pending_ = true;
}

void PhysicsWorld::Remove(Rigidbody& b) {
    if (b.listIndex_ < 0) return;
    const size_t from = farewells_.size();
    for (Collider* c : b.parts_) Part(*c, &b);
    for (Collider* c : b.triggers_) Part(*c, &b);
    Unregister(b);
    SayFarewells(from);
}

void PhysicsWorld::Forget(Rigidbody& b) {
    if (b.listIndex_ < 0) return;
    Unregister(b);
}

void PhysicsWorld::Unregister(Rigidbody& b) {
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

Rigidbody* PhysicsWorld::FindBody(const Transform& from) const {
    for (const Transform* t = &from; t; t = t->parent()) {
        Rigidbody* b = t->gameObject().GetComponent<Rigidbody>();
        if (b && b->listIndex_ >= 0) return b;
    }
    return nullptr;
}

// --- wheels -------------------------------------------------------------------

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

}  // namespace eng
