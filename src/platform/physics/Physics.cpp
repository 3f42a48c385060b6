#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletObjects.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {

namespace {

PhysicsWorld& World() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) return *w;
    return Engine::Get().Service<PhysicsWorld>();
}

// What a query lets through: layers in the mask, triggers only when asked.
// A body's compound carries the layers of all its parts, so the part that was
// actually hit is checked again with Accepts.
struct QueryFilter {
    uint32_t mask;
    bool triggers;

    bool Passes(const btBroadphaseProxy* proxy) const {
        if (!(static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask)) return false;
        return triggers || !IsTrigger(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    // Needed only for a body's parts: an object of its own was judged by Passes.
    bool Accepts(const btCollisionObject* o, const Collider* c) const {
        if (!c) return false;
        if (o->getUserIndex() != kBodyObject) return true;
        int layer = c->gameObject().layer;
        return (static_cast<uint32_t>(LayerBit(layer)) & mask) && (triggers || !c->isTrigger);
    }
};

void Fill(RaycastHit& hit, Collider* c, const Vector3& point, const Vector3& normal, float distance) {
    hit.collider = c;
    hit.gameObject = &c->gameObject();
    hit.transform = &c->transform();
    hit.rigidbody = c->attachedRigidbody();
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Checks a cast's input and works out its end; false when there is nothing to cast.
bool CastSpan(PhysicsWorld& w, const Vector3& origin, const Vector3& direction, float maxDistance, Vector3& dir,
              float& length) {
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || maxDistance <= 0.0f) return false;
    float len = glm::length(direction);
    if (len < 1e-6f) return false;
    dir = direction / len;
    length = std::isfinite(maxDistance) ? maxDistance : w.Reach(origin);
    return length > 0.0f;
}

// Bullet's own ray test is centimetres off on large boxes such as a road slab.
constexpr unsigned kRayFlags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;

// Bullet's answer for one shape the ray may cross: nearest fraction and normal.
struct ShapeRay : btCollisionWorld::RayResultCallback {
    btVector3 normal;
    ShapeRay() { m_flags |= kRayFlags; }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// Where a ray from `from` along `span` (its whole length) first enters a box of
// half extents `half` posed by `pose`, as a fraction of the span. A ray that
// starts inside the box does not hit it.
bool RayBox(const btTransform& pose, const btVector3& half, const btVector3& from, const btVector3& span,
            float& fraction, btVector3& normal) {
    const btMatrix3x3& basis = pose.getBasis();
    btVector3 o = (from - pose.getOrigin()) * basis;  // row vector times basis: into the box frame
    btVector3 d = span * basis;
    float enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int axis = -1;
    float side = 0.0f;
    for (int k = 0; k < 3; ++k) {
        if (std::fabs(d[k]) < 1e-12f) {
            if (o[k] < -half[k] || o[k] > half[k]) return false;
            continue;
        }
        float inv = 1.0f / d[k];
        float t1 = (-half[k] - o[k]) * inv, t2 = (half[k] - o[k]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            axis = k;
            side = d[k] > 0.0f ? -1.0f : 1.0f;
        }
        leave = std::min(leave, t2);
        if (enter > leave) return false;
    }
    if (axis < 0 || enter < 0.0f || enter > 1.0f) return false;
    fraction = enter;
    normal = basis.getColumn(axis) * side;
    return true;
}

bool RaySphere(const btVector3& center, float radius, const btVector3& from, const btVector3& span, float& fraction,
               btVector3& normal) {
    btVector3 m = from - center;
    float a = span.length2(), b = m.dot(span), c = m.length2() - radius * radius;
    if (c <= 0.0f) return false;  // starts inside
    float disc = b * b - a * c;
    if (disc < 0.0f || b > 0.0f) return false;
    float t = (-b - std::sqrt(disc)) / a;
    if (t > 1.0f) return false;
    fraction = t;
    normal = (m + span * t).normalized();
    return true;
}

// Walks Bullet's broadphase trees along a ray, nearer boxes first, and tests the
// shapes it meets itself: boxes and balls exactly, the rest through Bullet.
// Looking for the nearest hit, it stops going down branches that start beyond
// the best hit so far, which is what makes short sensor rays cheap in a city.
struct RayWalk {
    RayWalk(PhysicsWorld& w, QueryFilter f, const Vector3& origin, const Vector3& dir, float length)
        : world(w), filter(f), from(ToBt(origin)), span(ToBt(dir * length)), o(origin), d(dir), len(length) {
        for (int k = 0; k < 3; ++k) inverse[k] = std::fabs(dir[k]) < 1e-12f ? BT_LARGE_FLOAT : 1.0f / dir[k];
    }
    void Run() {
        auto& trees = static_cast<btDbvtBroadphase&>(*world.bullet().getBroadphase()).m_sets;
        Walk(trees[1].m_root);  // the still objects
        Walk(trees[0].m_root);  // the moving ones
    }
    // Distance along the ray at which it enters the box, if it does before `limit`.
    bool Enters(const btDbvtVolume& v, float limit, float& at) const {
        float lo = 0.0f, hi = limit;
        for (int k = 0; k < 3; ++k) {
            float t1 = (v.Mins()[k] - from[k]) * inverse[k], t2 = (v.Maxs()[k] - from[k]) * inverse[k];
            if (t1 > t2) std::swap(t1, t2);
            lo = std::max(lo, t1);
            hi = std::min(hi, t2);
            if (lo > hi) return false;
        }
        at = lo;
        return true;
    }
    float Limit() const { return all || best > 1.0f ? len : best * len; }
    void Walk(const btDbvtNode* root) {
        static thread_local std::vector<const btDbvtNode*> stack;
        float at;
        if (!root || !Enters(root->volume, Limit(), at)) return;
        stack.clear();
        stack.push_back(root);
        while (!stack.empty()) {
            const btDbvtNode* node = stack.back();
            stack.pop_back();
            if (node->isleaf()) {
                Process(static_cast<const btBroadphaseProxy*>(node->data));
                continue;
            }
            float limit = Limit(), a = 0.0f, b = 0.0f;
            bool hitA = Enters(node->childs[0]->volume, limit, a), hitB = Enters(node->childs[1]->volume, limit, b);
            if (hitA && hitB) {
                stack.push_back(a < b ? node->childs[1] : node->childs[0]);  // the far one waits
                stack.push_back(a < b ? node->childs[0] : node->childs[1]);
            } else if (hitA) {
                stack.push_back(node->childs[0]);
            } else if (hitB) {
                stack.push_back(node->childs[1]);
            }
        }
    }

    PhysicsWorld& world;
    QueryFilter filter;
    btVector3 from, span;
    Vector3 o, d;
    float len;
    btVector3 inverse;
    std::vector<RaycastHit>* all = nullptr;  // collect every hit here, or keep only the nearest
    float best = 2.0f;  // fraction of the span; above 1 while nothing is hit
    Collider* collider = nullptr;
    btVector3 normal;

    void Process(const btBroadphaseProxy* proxy) {
        if (!filter.Passes(proxy)) return;
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->isCompound()) {
            auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                Test(object, compound->getChildShape(i), object->getWorldTransform() * compound->getChildTransform(i), i);
        } else {
            Test(object, shape, object->getWorldTransform(), -1);
        }
    }

    void Test(const btCollisionObject* object, const btCollisionShape* shape, const btTransform& pose, int child) {
        float t = 0.0f;
        btVector3 n;
        bool hit;
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            hit = RayBox(pose, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), from, span, t, n);
        } else if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
            hit = RaySphere(pose.getOrigin(), static_cast<const btSphereShape*>(shape)->getRadius(), from, span, t, n);
        } else {
            ShapeRay ray;
            btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), from + span);
            btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(object), shape, pose, ray);
            hit = ray.hasHit();
            t = ray.m_closestHitFraction;
            n = ray.normal;
        }
        if (!hit || (!all && t >= best)) return;
        Collider* c = world.ColliderOf(object, child);
        if (!filter.Accepts(object, c)) return;
        if (all) {
            all->emplace_back();
            Fill(all->back(), c, o + d * (t * len), Normalized(FromBt(n)), t * len);
            return;
        }
        best = t;
        collider = c;
        normal = n;
    }
};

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
        if (cp.getDistance() > 0.0f) return 0;
        bool probeIsA = a->getCollisionObject() == &self;
        const btCollisionObject* other = probeIsA ? b->getCollisionObject() : a->getCollisionObject();
        int child = other->getUserIndex() == kBodyObject ? (probeIsA ? indexB : indexA) : -1;
        Collider* c = world.ColliderOf(other, child);
        if (filter.Accepts(other, c) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
};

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
        int child = r.m_hitCollisionObject->getUserIndex() == kBodyObject && r.m_localShapeInfo
                        ? r.m_localShapeInfo->m_triangleIndex
                        : -1;
        Collider* c = world.ColliderOf(r.m_hitCollisionObject, child);
        if (!filter.Accepts(r.m_hitCollisionObject, c)) return m_closestHitFraction;
        collider = c;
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
    walk.Run();
    if (!walk.collider) return false;
    float d = walk.best * length;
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
    hits.clear();
    PhysicsWorld& w = World();
    w.SyncTransforms();
    Vector3 dir;
    float length;
    if (!CastSpan(w, origin, direction, maxDistance, dir, length)) return 0;
    RayWalk walk(w, {layerMask, includeTriggers}, origin, dir, length);
    walk.all = &hits;
    walk.Run();
    // One hit per collider (a mesh can be crossed twice), nearest first.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.collider != b.collider ? a.collider < b.collider : a.distance < b.distance;
    });
    hits.erase(std::unique(hits.begin(), hits.end(),
                           [](const RaycastHit& a, const RaycastHit& b) { return a.collider == b.collider; }),
               hits.end());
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
    if (!Finite(center) || !(radius >= 0.0f) || !std::isfinite(radius)) return 0;
    PhysicsWorld& w = World();
    w.SyncTransforms();
    btSphereShape shape(std::max(radius, 1e-4f));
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
    Vector3 half = glm::max(glm::abs(halfExtents), Vector3(1e-3f));
    length += glm::length(half);  // the box's far side must get through the world too
    if (std::isfinite(maxDistance)) length = std::min(length, maxDistance);
    btBoxShape box(ToBt(half));
    box.setMargin(std::min(0.04f, std::min(half.x, std::min(half.y, half.z)) * 0.5f));
    btQuaternion q = ToBt(glm::normalize(rotation));
    btTransform from(q, ToBt(center)), to(q, ToBt(center + dir * length));
    ClosestSweep sweep(w, {layerMask, includeTriggers});
    w.bullet().convexSweepTest(&box, from, to, sweep, 0.0f);
    if (!sweep.collider) return false;
    Fill(hit, sweep.collider, FromBt(sweep.point), Normalized(FromBt(sweep.normal)), sweep.m_closestHitFraction * length);
    return true;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) { World().IgnoreLayerCollision(layerA, layerB, ignore); }
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) { return World().GetIgnoreLayerCollision(layerA, layerB); }
Vector3 Physics::gravity() { return World().gravity(); }
void Physics::SetGravity(const Vector3& g) { World().SetGravity(g); }
void Physics::SyncTransforms() { World().SyncTransforms(); }

}  // namespace eng
