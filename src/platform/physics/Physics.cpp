/*
 * Answers ray, ball and box queries against the Bullet world and forwards the world's settings.
 * The casts first sync moved transforms, then CastSpan turns the caller's input into a unit
 * direction and a finite length, and a walk or a Bullet callback finds the colliders. Hit
 * fractions are scaled by that same length to give distances in metres. The callbacks share one
 * pattern: a cheap test on the broadphase proxy, then a second test once the exact collider is
 * known.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletObjects.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RayWalk.h"

namespace eng {

namespace {

// Uses the current world if there is one, otherwise asks the engine for its physics service.
PhysicsWorld& World() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) return *w;
    return Engine::Get().Service<PhysicsWorld>();
}

// A direction shorter than this has no direction.
constexpr float kLeastDirection = 1e-6f;
// Bullet cannot collide a ball of no size: the smallest overlap ball, in metres.
constexpr float kLeastRadius = 1e-4f;
// The smallest half extent of a cast box, in metres.
constexpr float kLeastHalfExtent = 1e-3f;
// A cast box's collision margin: Bullet's usual 4 cm, at most half its thinnest side.
constexpr float kBoxMargin = 0.04f;
constexpr float kMarginShareOfThinnestSide = 0.5f;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Checks a cast's input and works out its end; false when there is nothing to cast.
bool CastSpan(PhysicsWorld& w, const Vector3& origin, const Vector3& direction, float maxDistance, Vector3& dir,
              float& length) {
    // Infinity is a valid maximum distance and passes here; NaN, zero and negative distances do
    // not.
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || maxDistance <= 0.0f) return false;
    float len = glm::length(direction);
    if (len < kLeastDirection) return false;
    // The direction's length has no effect on the reach: (0, 0, 5) with a maximum of 10 casts 10
    // metres along (0, 0, 1), not 50.
    dir = direction / len;
    // Bullet needs a finite end point, so an endless cast gets a length from the world, measured
    // from the origin.
    length = std::isfinite(maxDistance) ? maxDistance : w.Reach(origin);
    return length > 0.0f;
}

// Gathers the colliders that touch a probe object, each one once. It appends to the caller's
// vector, which must outlive the test and start out empty.
struct SphereContacts : btCollisionWorld::ContactResultCallback {
    SphereContacts(PhysicsWorld& w, QueryFilter f, const btCollisionObject& probe, std::vector<Collider*>& out)
        : world(w), filter(f), self(probe), found(out) {}
    PhysicsWorld& world;
    QueryFilter filter;
    const btCollisionObject& self;
    std::vector<Collider*>& found;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Passes(proxy); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        // Bullet also reports points where the shapes are merely close; a positive distance is a
        // gap, so it is no overlap.
        if (cp.getDistance() > 0.0f) return 0;
        // Bullet may pass the probe as either object of the pair, so the other object and its
        // child index are picked by comparing addresses.
        bool probeIsA = a->getCollisionObject() == &self;
        const btCollisionObject* other = probeIsA ? b->getCollisionObject() : a->getCollisionObject();
        // A body can hold several colliders as child shapes, and the index tells which one was
        // touched. Other objects get -1.
        int child = other->getUserIndex() == kBodyObject ? (probeIsA ? indexB : indexA) : -1;
        Collider* c = world.ColliderOf(other, child);
        // One collider can give several contact points, so it is looked up in the list before it
        // is added.
        if (filter.Accepts(other, c) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
};

// Keeps the nearest acceptable hit of a convex sweep. The collider stays null when nothing was
// hit, which is how BoxCast tells a miss.
struct ClosestSweep : btCollisionWorld::ConvexResultCallback {
    ClosestSweep(PhysicsWorld& w, QueryFilter f) : world(w), filter(f) {}
    PhysicsWorld& world;
    QueryFilter filter;
    Collider* collider = nullptr;
    btVector3 point, normal;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Passes(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // A shape the box already overlaps where it starts is not something it runs into.
        if (r.m_hitFraction <= 0.0f || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        // For a body the shape info carries the child index in its triangle field. The info can be
        // null, and then the child is -1.
        int child = r.m_hitCollisionObject->getUserIndex() == kBodyObject && r.m_localShapeInfo
                        ? r.m_localShapeInfo->m_triangleIndex
                        : -1;
        Collider* c = world.ColliderOf(r.m_hitCollisionObject, child);
        // Returning the old fraction leaves the sweep's limit as it was, so a refused collider
        // does not hide one behind it.
        if (!filter.Accepts(r.m_hitCollisionObject, c)) return m_closestHitFraction;
        collider = c;
        // Lowering the limit makes later, farther hits fail the first check: after a hit at 0.4,
        // one at 0.6 is dropped.
        m_closestHitFraction = r.m_hitFraction;
        point = r.m_hitPointLocal;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, bool includeTriggers) {
    PhysicsWorld& w = World();
    w.SyncTransforms();
    Vector3 dir;
    float length;
    if (!CastSpan(w, origin, direction, maxDistance, dir, length)) return false;
    RayWalk walk(w, {layerMask, includeTriggers}, origin, dir, length);
    if (!walk.Nearest()) return false;
    // The walk reports a share of the cast length: 0.25 of a 40 metre ray is a hit at 10 metres.
    float d = walk.fraction * length;
    Fill(hit, walk.collider, origin + dir * d, Normalized(FromBt(walk.normal)), d);
    return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                      bool includeTriggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, includeTriggers);
}

int Physics::RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                        float maxDistance, uint32_t layerMask, bool includeTriggers) {
    // Cleared before the input is checked, so a refused cast returns 0 with an empty list instead
    // of the last call's hits.
    hits.clear();
    PhysicsWorld& w = World();
    w.SyncTransforms();
    Vector3 dir;
    float length;
    if (!CastSpan(w, origin, direction, maxDistance, dir, length)) return 0;
    RayWalk(w, {layerMask, includeTriggers}, origin, dir, length).All(hits);
    // One hit per collider (a mesh can be crossed twice), nearest first.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.collider != b.collider ? a.collider < b.collider : a.distance < b.distance;
    });
    // The sort put each collider's hits side by side, nearest first, and unique keeps the first of
    // each run. Hits A at 7, B at 5 and A at 3 become A3, A7, B5 (if A sorts first), then A3, B5.
    hits.erase(std::unique(hits.begin(), hits.end(),
                           [](const RaycastHit& a, const RaycastHit& b) { return a.collider == b.collider; }),
               hits.end());
    // The list is still in address order here, so it is sorted again by distance.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return static_cast<int>(hits.size());
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            uint32_t layerMask, bool includeTriggers) {
    std::vector<RaycastHit> hits;
    RaycastAll(origin, direction, hits, maxDistance, layerMask, includeTriggers);
    return hits;
}

int Physics::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results, uint32_t layerMask,
                           bool includeTriggers) {
    results.clear();
    // Written as a negated comparison so that a NaN radius is refused too. Zero is allowed and
    // becomes the smallest ball below.
    if (!Finite(center) || !(radius >= 0.0f) || !std::isfinite(radius)) return 0;
    PhysicsWorld& w = World();
    w.SyncTransforms();
    btSphereShape shape(std::max(radius, kLeastRadius));
    // The probe lives on the stack and is not added to the world; contactTest only compares it
    // with what is there.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    SphereContacts contacts(w, {layerMask, includeTriggers}, probe, results);
    w.bullet().contactTest(&probe, contacts);
    return static_cast<int>(results.size());
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                              bool includeTriggers) {
    std::vector<Collider*> found;
    OverlapSphere(center, radius, found, layerMask, includeTriggers);
    return found;
}

bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                      const Quaternion& rotation, float maxDistance, uint32_t layerMask, bool includeTriggers) {
    PhysicsWorld& w = World();
    w.SyncTransforms();
    Vector3 dir;
    float length;
    if (!Finite(halfExtents) || !CastSpan(w, center, direction, maxDistance, dir, length)) return false;
    // Negative extents count as their size, and a flat box is thickened to a millimetre per half
    // side.
    Vector3 half = glm::max(glm::abs(halfExtents), Vector3(kLeastHalfExtent));
    // For half extents (1, 2, 2) this adds 3 metres. With a finite maximum of 50 the sum of 53 is
    // cut back to 50 below, so only an endless cast really grows.
    length += glm::length(half);  // the box's far side must get through the world too
    if (std::isfinite(maxDistance)) length = std::min(length, maxDistance);
    btBoxShape box(ToBt(half));
    // A box with a thinnest half extent of 0.05 gets a margin of 0.025; from 0.08 up it is the
    // usual 0.04.
    box.setMargin(std::min(kBoxMargin, std::min(half.x, std::min(half.y, half.z)) * kMarginShareOfThinnestSide));
    btQuaternion q = ToBt(glm::normalize(rotation));
    // Both ends share one rotation, so the box slides without turning.
    btTransform from(q, ToBt(center)), to(q, ToBt(center + dir * length));
    ClosestSweep sweep(w, {layerMask, includeTriggers});
    w.bullet().convexSweepTest(&box, from, to, sweep, 0.0f);
    if (!sweep.collider) return false;
    // The fraction is scaled by the adjusted length, the one the sweep ran over, and not by the
    // caller's maximum.
    Fill(hit, sweep.collider, FromBt(sweep.point), Normalized(FromBt(sweep.normal)), sweep.m_closestHitFraction * length);
    return true;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) { World().IgnoreLayerCollision(layerA, layerB, ignore); }
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) { return World().GetIgnoreLayerCollision(layerA, layerB); }
Vector3 Physics::gravity() { return World().gravity(); }
void Physics::SetGravity(const Vector3& g) { World().SetGravity(g); }
void Physics::SyncTransforms() { World().SyncTransforms(); }

}  // namespace eng
