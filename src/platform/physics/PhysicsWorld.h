#pragma once
// The engine service that runs Bullet: reach it with
// eng::Engine::Get().Service<eng::PhysicsWorld>() (colliders and bodies do so
// themselves).
//
// Each physics step: transforms moved by code are pushed into Bullet, bodies
// whose colliders or fields changed are rebuilt, Bullet takes one step, dynamic
// bodies write their poses back to their transforms, and then contacts are
// reported. Queries push moved transforms first too.
//
// The work is spread over files by concept, each with its own opening note:
//   ColliderRegistry.cpp  ids, the scan list and the transform watch; bodies and wheels joining and leaving
//   BodyBuilding.cpp      turning colliders and bodies into Bullet objects
//   FieldScan.cpp         finding what code moved or changed, and applying it
//   PhysicsWorld.cpp      the step itself, the layer matrix and gravity
//   ContactReport.cpp     which pairs may meet, and contacts to components' callbacks
//   ContactTracker.h      which pairs touch from step to step (enter, exit, touch)
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Subsystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/Rigidbody.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btTransform;
struct btOverlapFilterCallback;

namespace eng {

class Component;
class Transform;
class WheelCollider;

class PhysicsWorld : public Subsystem {
public:
    // Layers are 0..31, one bit each in a filter mask.
    static constexpr int kLayerCount = 32;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the running engine, if it has made one (a shortcut for the queries).
    static PhysicsWorld* Current() { return current_; }
    static void OnWatchedMove(Transform& t);

    void PhysicsStep(float dt) override;
    // Pushes moved transforms and pending changes into Bullet; cheap when nothing moved.
    void SyncTransforms();

    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    void SetGravity(const Vector3& g);
    Vector3 gravity() const { return gravity_; }

    // For the queries: the Bullet world and the collider behind a Bullet object
    // (`child` is the part index inside a body's compound shape, or -1).
    btDiscreteDynamicsWorld& bullet() { return *world_; }
    Collider* ColliderOf(const btCollisionObject* object, int child) const;
    // How far anything in the world can be from `from`, for casts of unlimited length.
    float Reach(const Vector3& from) const;

    // Registration, called by the components. Removing a collider or a body
    // reports the exits of its trigger pairs there and then (see ContactTracker.h);
    // Forget drops them without a word, for a collider that is being freed.
    void Add(Collider& c);
    void Remove(Collider& c);
    void Forget(Collider& c);
    void Add(Rigidbody& b);
    void Remove(Rigidbody& b);
    void Forget(Rigidbody& b);
    void Add(WheelCollider& w);
    void Remove(WheelCollider& w);

    size_t colliderCount() const { return scan_.size(); }

private:
    // --- registry (ColliderRegistry.cpp) ---
    struct ScanEntry {
        Collider* collider;
        const Transform* transform;
        uint32_t version;  // of the transform when last pushed into Bullet
        bool quiet;        // static: fields are looked at only on its turn
    };
    // A trigger pair that ended because one side left; both sides hear it.
    struct Farewell {
        Collider* a;
        Collider* b;
        Rigidbody* bodyA;  // the bodies they belonged to when the pair ended
        Rigidbody* bodyB;
    };
    bool Live(const Collider* c) const;
    ScanEntry& Entry(const Collider& c);
    void SetKind(Collider& c, Collider::Kind kind);
    void Queue(Collider& c);
    void Untag(Collider& c);
    void Unregister(Collider& c);
    void Unregister(Rigidbody& b);
    Rigidbody* FindBody(const Transform& from) const;
    void AttachWheel(WheelCollider& w, Rigidbody* b);
    void Reattach();

    // --- body building (BodyBuilding.cpp) ---
    void Build(Collider& c);
    void Unbuild(Collider& c);
    void AddObject(btRigidBody& o, int group, int mask);
    void RemoveObject(btRigidBody& o);
    void MakeKinematic(Collider& c);
    void PlaceOwnObject(Collider& c, bool teleport);
    btTransform BodyPose(const Rigidbody& b) const;
    void MarkDirty(Rigidbody& b);
    void TakeOut(Rigidbody& b);
    void Rebuild(Rigidbody& b);
    Rigidbody::Tuning TuningOf(const Rigidbody& b) const;
    int GroupOf(int layer) const;
    int MaskOf(int layer) const;

    // --- the field scan (FieldScan.cpp) ---
    void Scan(bool step);
    void Moved(Collider& c);
    void Reshape(Collider& c);
    void Relayer(Collider& c);
    void MoveBody(Rigidbody& b);
    void Refilter();

    // --- the step (PhysicsWorld.cpp) ---
    void WarnLoneWheels();
    void WriteBack(float dt);

    // --- contacts (ContactReport.cpp) ---
    static std::unique_ptr<btOverlapFilterCallback> MakePairFilter();
    void CollectContacts();
    void DescribeTouch(ContactTracker::Change& e) const;
    Vector3 PointVelocity(const Collider& c, const Vector3& point) const;
    void Report();
    // Ends the trigger pairs of `c`, remembering them as farewells while both sides still exist.
    void Part(Collider& c, Rigidbody* body);
    void SayFarewells(size_t from);

    static inline PhysicsWorld* current_ = nullptr;
    std::unique_ptr<btCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;

    std::vector<Collider*> byId_;  // by stable id; holes are null
    std::vector<int32_t> freeIds_;
    std::vector<ScanEntry> scan_;  // every registered collider, for the per-step scan
    size_t scanPhase_ = 0;
    std::vector<int32_t> moved_;  // ids of colliders whose transform moved, or that wait to be built
    std::vector<Rigidbody*> bodies_;
    std::vector<Rigidbody*> dirtyBodies_;
    std::vector<WheelCollider*> wheels_;
    uint32_t collides_[kLayerCount];  // the layer collision matrix, a row of layer bits per layer
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    bool pending_ = true;  // something changed that a query must see
    bool refilter_ = false;
    int reshapeTreeIn_ = 0;  // steps until the broadphase trees are rebuilt
    // Damping is worked out for the step length; until the first step, the engine's fixed step.
    static constexpr float kAssumedStep = 0.02f;
    float lastStep_ = kAssumedStep;

    ContactTracker contacts_;
    std::vector<ContactTracker::Parting> parted_;  // scratch for ContactTracker::Leave
    std::vector<Farewell> farewells_;              // told by SayFarewells; nested removals stack up
};

}  // namespace eng
