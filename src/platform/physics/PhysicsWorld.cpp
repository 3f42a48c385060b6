// The physics step, the layer collision matrix and gravity.
//
// A step: the field scan pushes what code moved or changed (FieldScan.cpp);
// each body's velocity is made to obey its frozen axes and remembered (for the
// speed of a new contact); vehicles cast their wheel rays and put their tyre
// forces on; Bullet steps once; moving bodies write their poses back to their
// transforms, and the triggers they carry follow; then contacts are collected
// and reported (ContactReport.cpp).
//
// The layer matrix is a row of layer bits per layer (collides_). A change
// marks everything for refiltering at the next sync.
#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletObjects.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/WheelVehicle.h"

namespace eng {

namespace {

constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr size_t kMovedReserved = 256;
constexpr size_t kFarewellsReserved = 64;
// Corners of a box: one bit per axis picks the low or the high side.
constexpr int kBoxCorners = 8;
// Casts of unlimited length reach this far past the farthest corner of the world, in metres.
constexpr float kReachMargin = 1.0f;

bool ValidLayerPair(int a, int b) {
    return a >= 0 && a < PhysicsWorld::kLayerCount && b >= 0 && b < PhysicsWorld::kLayerCount;
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<BulletWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get())),
      filter_(MakePairFilter()) {
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    // Static objects never move on their own; moved ones get their boxes updated here.
    world_->setForceUpdateAllAabbs(false);
    world_->setGravity(ToBt(gravity_));
    std::fill(std::begin(collides_), std::end(collides_), kAllLayers);
    moved_.reserve(kMovedReserved);
    parted_.reserve(kFarewellsReserved);
    farewells_.reserve(kFarewellsReserved);
    current_ = this;
    Transform::onWatchedMove = &PhysicsWorld::OnWatchedMove;
}

PhysicsWorld::~PhysicsWorld() {
    if (current_ == this) {
        current_ = nullptr;
        Transform::onWatchedMove = nullptr;
    }
    // Components normally leave before the service; any that are left just forget it, without a word.
    for (Rigidbody* b : std::vector<Rigidbody*>(bodies_)) {
        for (Collider* c : std::vector<Collider*>(b->parts_)) Forget(*c);
        for (Collider* c : std::vector<Collider*>(b->triggers_)) Forget(*c);
        Forget(*b);
        b->world_ = nullptr;
    }
    while (!scan_.empty()) {
        Collider* c = scan_.back().collider;
        Forget(*c);
        c->world_ = nullptr;
    }
    for (WheelCollider* w : std::vector<WheelCollider*>(wheels_)) {
        Remove(*w);
        w->world_ = nullptr;
    }
}

// --- the step -----------------------------------------------------------------

void PhysicsWorld::PhysicsStep(float dt) {
    if (dt <= 0.0f) return;
    lastStep_ = dt;  // a new length re-tunes the bodies' damping at the scan
    Scan(true);
    WarnLoneWheels();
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

void PhysicsWorld::WarnLoneWheels() {
    for (WheelCollider* w : wheels_)
        if (!w->body_ && !w->warned_) {
            // Said at the step, not when enabled: a scene may add the body after the wheels.
            Log("wheel collider on " + w->name() +
                " has no rigid body on its object or above it, so it does nothing until one is added");
            w->warned_ = true;
        }
}

void PhysicsWorld::WriteBack(float dt) {
    for (Rigidbody* b : bodies_) {
        if (!b->inWorld_ || b->built_.isKinematic || !b->body_->isActive()) continue;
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
        if (!b->inWorld_ || b->built_.isKinematic) continue;
        b->seenVersion_ = b->transform().version();
        for (Collider* c : b->parts_) Entry(*c).version = c->transform().version();
        for (Collider* c : b->triggers_) {
            if (!c->built_.object) continue;
            PlaceOwnObject(*c, false);
            Entry(*c).version = c->transform().version();
        }
    }
}

// --- layers and gravity ---------------------------------------------------------

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayerPair(a, b)) {
        Log("IgnoreLayerCollision refused layers " + std::to_string(a) + " and " + std::to_string(b) +
            ": layers are 0.." + std::to_string(kLayerCount - 1) + "; the layer matrix stays as it was");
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
    if (!ValidLayerPair(a, b)) return false;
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

// --- for the queries ------------------------------------------------------------

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* o, int child) const {
    if (o->getUserIndex() != kBodyObject) return static_cast<Collider*>(o->getUserPointer());
    auto* b = static_cast<const Rigidbody*>(o->getUserPointer());
    if (b->parts_.empty()) return nullptr;
    if (child >= 0 && static_cast<size_t>(child) < b->parts_.size()) return b->parts_[static_cast<size_t>(child)];
    return b->parts_.front();
}

float PhysicsWorld::Reach(const Vector3& from) const {
    btVector3 lo, hi;
    broadphase_->getBroadphaseAabb(lo, hi);
    if (lo.x() > hi.x()) return 0.0f;
    float far = 0.0f;
    for (int i = 0; i < kBoxCorners; ++i) {
        Vector3 corner(i & 1 ? hi.x() : lo.x(), i & 2 ? hi.y() : lo.y(), i & 4 ? hi.z() : lo.z());
        far = std::max(far, Distance(from, corner));
    }
    return far + kReachMargin;
}

}  // namespace eng
