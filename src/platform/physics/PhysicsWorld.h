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
// Finding what moved: every collider tags its object's transform
// (Transform::watchTag, a chain of collider ids), and the transform reports a
// move of a tagged one to the world, which lists it; a sync handles just that
// list, compares Transform::version() and pushes real moves to Bullet. So a
// query right after code moved something costs nothing extra for the
// thousands of colliders that did not move. Fields (size, isTrigger, layer...)
// are looked at each step; for static colliders, which a city has thousands
// of, a sixteenth of them per step, so a change to a collider that never moves
// takes effect within sixteen steps (at once if it is also moved).
//
// Pair filtering: every Bullet object carries its layer as its filter group and
// its row of the layer collision matrix as its mask, so the broadphase drops
// ignored layer pairs on its own; a pair callback then drops pairs that can
// never matter (static with static, two non-moving solids, two parts of one
// body). Triggers are Bullet objects without contact response, and contacts are
// read in one pass over Bullet's contact manifolds after the step: a pair that
// penetrates starts touching; it stays touching while Bullet keeps any contact
// point for it, which gives a small margin so a body resting on an edge does
// not flicker. Touching pairs are kept in a sorted list that is compared with
// the previous step's to report trigger enter/exit and collision enter once.
// The lists and the event buffer are reused, so a warm step does not allocate.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Subsystem.h"
#include "platform/physics/Collider.h"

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

class Rigidbody;
class Transform;
class WheelCollider;

class PhysicsWorld : public Subsystem {
public:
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

    // Registration, called by the components.
    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(Rigidbody& b);
    void Remove(Rigidbody& b);
    void Add(WheelCollider& w);
    void Remove(WheelCollider& w);

    size_t colliderCount() const { return scan_.size(); }

private:
    struct ScanEntry {
        Collider* collider;
        const Transform* transform;
        uint32_t version;  // of the transform when last pushed into Bullet
        bool quiet;        // static: fields are looked at only on its turn
    };
    static constexpr size_t kQuietTurns = 16;
    struct Pair {
        uint64_t key;
        int32_t a, b;  // collider ids, a < b
        bool trigger;
    };
    struct Candidate {
        uint64_t key;
        int32_t a, b;
        int32_t manifold;
        float depth;  // smallest contact distance; below zero means penetrating
        bool trigger;
    };
    struct Event {
        Collider* a = nullptr;
        Collider* b = nullptr;
        enum Kind : uint8_t { Enter, Exit, Touch } kind = Enter;
        Vector3 point{0.0f}, normal{0.0f};
        Vector3 velocityA{0.0f}, velocityB{0.0f};
    };
    bool Live(const Collider* c) const;

    ScanEntry& Entry(const Collider& c);
    void SetKind(Collider& c, Collider::Kind kind);
    void Queue(Collider& c);
    void Untag(Collider& c);
    void Build(Collider& c);
    void Unbuild(Collider& c);
    void AddObject(btRigidBody& o, int group, int mask);
    void RemoveObject(btRigidBody& o);
    void MakeKinematic(Collider& c);
    void PlaceOwnObject(Collider& c, bool teleport);
    void Moved(Collider& c);
    void Reshape(Collider& c);
    void Relayer(Collider& c);
    Rigidbody* FindBody(const Transform& from) const;
    btTransform BodyPose(const Rigidbody& b) const;
    void MarkDirty(Rigidbody& b);
    void TakeOut(Rigidbody& b);
    void Rebuild(Rigidbody& b);
    bool FieldsChanged(const Rigidbody& b) const;
    void MoveBody(Rigidbody& b);
    void AttachWheel(WheelCollider& w, Rigidbody* b);
    void Reattach();
    void Scan(bool step);
    void WriteBack(float dt);
    void CollectContacts();
    void AddEnter(const Candidate& c);
    void Report();
    void DropPairs(int32_t id);
    void Refilter();
    Vector3 PointVelocity(const Collider& c, const Vector3& point) const;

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
    uint32_t collides_[32];
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    bool pending_ = true;  // something changed that a query must see
    bool refilter_ = false;
    int reshapeTreeIn_ = 0;  // steps until the broadphase trees are rebuilt
    float lastStep_ = 0.02f;

    std::vector<Candidate> candidates_;
    std::vector<Pair> touching_, nextTouching_;
    std::vector<Event> events_;
};

}  // namespace eng
