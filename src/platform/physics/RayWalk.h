#pragma once
// A ray through the physics world: walks Bullet's broadphase trees nearer boxes
// first and tests the shapes it meets itself, boxes and balls exactly and the
// rest through Bullet. Looking for the nearest hit it skips branches that start
// beyond the best hit so far, which keeps short sensor rays cheap in a city.
// Used by the queries and by the wheels. A ray that starts inside a box or a
// ball does not hit it.
#include <cstdint>
#include <vector>

#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletObjects.h"
#include "platform/physics/RaycastHit.h"

struct btDbvtNode;

namespace eng {

class PhysicsWorld;

// What a query lets through: layers in the mask, triggers only when asked, and
// nothing of one body. A body's compound carries the layers of all its parts,
// so the part that was actually hit is checked again with Accepts.
struct QueryFilter {
    uint32_t mask;
    bool triggers;
    const void* ignoreBody = nullptr;

    bool Passes(const btBroadphaseProxy* proxy) const {
        if (!(static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask)) return false;
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!triggers && IsTrigger(o)) return false;
        return !ignoreBody || OwnerBody(o) != ignoreBody;
    }
    bool Accepts(const btCollisionObject* o, const Collider* c) const;
};

class RayWalk {
public:
    RayWalk(PhysicsWorld& world, QueryFilter filter, const Vector3& origin, const Vector3& dir, float length);

    // Finds the nearest hit; false when there is none.
    bool Nearest();
    // Adds every hit (a mesh may add two) to `hits`.
    void All(std::vector<RaycastHit>& hits);

    // The nearest hit, after Nearest().
    Collider* collider = nullptr;
    const btCollisionObject* object = nullptr;
    float fraction = 2.0f;  // of the ray's length; above 1 while nothing is hit
    btVector3 normal{0, 0, 1};

private:
    void Run();
    void Walk(const btDbvtNode* root);
    bool Enters(const btDbvtNode& node, float limit, float& at) const;
    float Limit() const { return all_ || fraction > 1.0f ? length_ : fraction * length_; }
    void Process(const btBroadphaseProxy* proxy);
    void Test(const btCollisionObject* object, const btCollisionShape* shape, const btTransform& pose, int child);

    PhysicsWorld& world_;
    QueryFilter filter_;
    Vector3 origin_, dir_;
    float length_;
    btVector3 from_, span_, inverse_;
    std::vector<RaycastHit>* all_ = nullptr;
};

void Fill(RaycastHit& hit, Collider* c, const Vector3& point, const Vector3& normal, float distance);

}  // namespace eng
