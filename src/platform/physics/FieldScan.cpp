// Finding what code moved or changed since the last look, and applying it to
// Bullet: at every sync (a query, Physics::SyncTransforms) and before every step.
//
// Moves: the transform watch (ColliderRegistry.cpp) lists the colliders whose
// transform was touched; a sync handles just that list, compares
// Transform::version() with the version last pushed, and pushes real moves:
// a new parent rebuilds the collider (it may belong to another body now), a
// new scale reshapes it, a static collider moved by code turns kinematic, and
// a part that moves within its body (a door, a barrier arm) moves its child
// shape. Bodies moved by code are placed where code put them.
//
// Fields (size, isTrigger, layer...) have no change report, so the step looks
// at them: every moving collider each step, and the static ones, which a city
// has thousands of, a sixteenth of them per step (kQuietTurns). A field change
// on a collider that never moves thus takes effect within sixteen steps (at
// once if it is also moved). A body's tuning is compared as one value each
// sync. Changes of the layer matrix refilter everything once.
//
// Data: the moved list, the scan list with each entry's pushed version, and
// a phase counter for the static colliders' turns.
#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletObjects.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

namespace {

// Static colliders' fields are looked at in this many turns, one share per step.
constexpr size_t kQuietTurns = 16;
// More new colliders than this in one sync is a scene's worth: reshape the broadphase trees.
constexpr size_t kManyBuilt = 256;
// Bullet moves resting objects to its tree of still ones over its next two steps;
// reshape the trees after that many steps.
constexpr int kStepsBeforeReshape = 5;
// How far a part must be from where it was built within its body to be moved there:
// squared metres, and the rotation's distance from a full match.
constexpr float kPartMoveSq = 1e-8f;
constexpr float kPartTurn = 1e-6f;
// A scale read back from a turned transform's matrix is a few ulps off: a
// change smaller than this share is a turn, not a new scale to reshape for.
constexpr float kScaleShare = 1e-5f;

bool ScaleChanged(const Vector3& now, const Vector3& built) {
    for (int i = 0; i < 3; ++i)
        if (std::fabs(now[i] - built[i]) > kScaleShare * std::max(1.0f, std::fabs(built[i]))) return true;
    return false;
}

}  // namespace

void PhysicsWorld::SyncTransforms() {
    if (!pending_ && moved_.empty()) return;
    Scan(false);
}

void PhysicsWorld::Scan(bool step) {
    size_t built = 0;
    for (size_t k = 0; k < moved_.size(); ++k) {
        Collider* c = byId_[static_cast<size_t>(moved_[k])];
        if (!c || !c->listing_.queued) continue;
        c->listing_.queued = false;
        if (c->built_.kind == Collider::Kind::Unbuilt) {
            Build(*c);
            ++built;
        } else if (Entry(*c).transform->version() != Entry(*c).version) {
            Moved(*c);
            if (c->isTrigger != c->built_.trigger || c->ShapeChanged()) Reshape(*c);
            if (c->gameObject().layer != c->built_.layer) Relayer(*c);
        }
    }
    moved_.clear();
    if (step) {
        const size_t phase = scanPhase_++ % kQuietTurns;
        for (size_t i = 0; i < scan_.size(); ++i) {
            ScanEntry& e = scan_[i];
            if (e.quiet && i % kQuietTurns != phase) continue;
            Collider& c = *e.collider;
            if (c.built_.kind == Collider::Kind::Unbuilt) continue;
            if (c.isTrigger != c.built_.trigger || c.ShapeChanged()) Reshape(c);
            if (c.gameObject().layer != c.built_.layer) Relayer(c);
        }
    }
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody& b = *bodies_[i];
        if (b.dirty_) continue;
        if (TuningOf(b) != b.built_)
            MarkDirty(b);
        else if (b.transform().version() != b.seenVersion_)
            MoveBody(b);
    }
    for (size_t i = 0; i < dirtyBodies_.size(); ++i) Rebuild(*dirtyBodies_[i]);
    dirtyBodies_.clear();
    if (refilter_) Refilter();
    // A scene's worth of new colliders makes a badly shaped box tree.
    if (built > kManyBuilt) reshapeTreeIn_ = kStepsBeforeReshape;
    pending_ = false;
}

void PhysicsWorld::Moved(Collider& c) {
    const Transform& t = c.transform();
    Entry(c).version = t.version();
    if (t.parent() != c.built_.parent) {
        // A new parent may mean another body (or none).
        Unbuild(c);
        Build(c);
        return;
    }
    if (ScaleChanged(t.lossyScale(), c.built_.scale)) {
        Reshape(c);
        return;
    }
    switch (c.built_.kind) {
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
            Rigidbody& b = *c.built_.body;
            if (b.dirty_ || !b.compound_ || c.built_.childIndex < 0) break;
            btTransform local = BodyPose(b).inverse() * ShapePose(t, c.Offset(), c.built_.scale);
            const btTransform& built = b.compound_->getChildTransform(c.built_.childIndex);
            if ((local.getOrigin() - built.getOrigin()).length2() > kPartMoveSq ||
                std::fabs(std::fabs(local.getRotation().dot(built.getRotation())) - 1.0f) > kPartTurn) {
                // A part moving on its body (a door, a barrier arm): move it within the shape.
                b.compound_->updateChildTransform(c.built_.childIndex, local, true);
                if (b.inWorld_) world_->updateSingleAabb(b.body_.get());
            }
            break;
        }
        case Collider::Kind::Unbuilt:
            break;
    }
}

void PhysicsWorld::Reshape(Collider& c) {
    if (c.built_.kind == Collider::Kind::BodyPart && c.isTrigger == c.built_.trigger) {
        MarkDirty(*c.built_.body);
        return;
    }
    Unbuild(c);
    Build(c);
}

void PhysicsWorld::Relayer(Collider& c) {
    c.built_.layer = c.gameObject().layer;
    if (c.built_.kind == Collider::Kind::BodyPart) {
        MarkDirty(*c.built_.body);
        return;
    }
    if (!c.built_.object || !c.built_.object->getBroadphaseHandle()) return;
    const int layer = LayerOf(c);
    c.built_.object->getBroadphaseHandle()->m_collisionFilterGroup = GroupOf(layer);
    c.built_.object->getBroadphaseHandle()->m_collisionFilterMask = MaskOf(layer);
    world_->refreshBroadphaseProxy(c.built_.object.get());
}

void PhysicsWorld::MoveBody(Rigidbody& b) {
    b.seenVersion_ = b.transform().version();
    if (!b.inWorld_) return;
    btTransform pose = BodyPose(b);
    b.body_->setWorldTransform(pose);
    if (!b.built_.isKinematic) {
        // Placed by code: a jump, not a motion Bullet should turn into speed.
        b.body_->setInterpolationWorldTransform(pose);
        b.body_->activate(true);
    }
    world_->updateSingleAabb(b.body_.get());
}

void PhysicsWorld::Refilter() {
    refilter_ = false;
    for (ScanEntry& e : scan_)
        if (Collider* c = e.collider; c->built_.object) {
            c->built_.layer = -1;
            Relayer(*c);
        }
    for (Rigidbody* b : bodies_) MarkDirty(*b);
    for (size_t i = 0; i < dirtyBodies_.size(); ++i) Rebuild(*dirtyBodies_[i]);
    dirtyBodies_.clear();
}

}  // namespace eng
