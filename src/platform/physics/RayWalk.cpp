/*
 * Casts one ray by walking Bullet's two broadphase trees with an explicit stack and testing the
 * shapes in the leaves it reaches. Walk drops branches by their bounds, Process drops whole
 * objects by the filter and unpacks compounds, and Test finds the exact hit and filters again by
 * the part that was struck. In a nearest search the best `fraction` so far feeds back through
 * Limit, so each accepted hit shortens the rest of the walk. Nothing resets that state, so a
 * RayWalk is made anew for each nearest search. Tree tests measure in multiples of dir_, shape
 * tests in fractions of span_.
 */
#include "platform/physics/RayWalk.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {

namespace {

// A ray component smaller than this runs parallel to that axis.
constexpr float kParallel = 1e-12f;

// Bullet's own ray test is centimetres off on large boxes such as a road slab.
constexpr unsigned kRayFlags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;

// Bullet's answer for one shape the ray may cross: nearest fraction and normal.
struct ShapeRay : btCollisionWorld::RayResultCallback {
    btVector3 normal;
    ShapeRay() { m_flags |= kRayFlags; }
    // Bullet may call this several times for one shape, as with the triangles of a mesh. The
    // returned fraction tells it to ignore anything farther.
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
    // Slab test: the ray is inside the box where its intervals between the three pairs of faces
    // overlap, so the latest entry and the earliest exit decide.
    const btMatrix3x3& basis = pose.getBasis();
    btVector3 o = (from - pose.getOrigin()) * basis;  // row vector times basis: into the box frame
    btVector3 d = span * basis;
    float enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int axis = -1;
    float side = 0.0f;
    for (int k = 0; k < 3; ++k) {
        // A parallel ray never crosses these two faces: it either misses the box outright or this
        // axis sets no bound. Skipping it also avoids dividing by zero.
        if (std::fabs(d[k]) < kParallel) {
            if (o[k] < -half[k] || o[k] > half[k]) return false;
            continue;
        }
        float inv = 1.0f / d[k];
        // With half 1, o -5 and d 10 this gives 0.4 and 0.6, and the side is -1, so the normal
        // faces back towards the start.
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
    // No axis was chosen if the span is zero on all three; a negative entry means the ray starts
    // inside or the box lies behind it.
    if (axis < 0 || enter < 0.0f || enter > 1.0f) return false;
    fraction = enter;
    normal = basis.getColumn(axis) * side;
    return true;
}

bool RaySphere(const btVector3& center, float radius, const btVector3& from, const btVector3& span, float& fraction,
               btVector3& normal) {
    btVector3 m = from - center;
    // Solves a*t*t + 2*b*t + c = 0. From 5 m away, with a 10 m span at the centre of a ball of
    // radius 1: a = 100, b = -50, c = 24, disc = 100, so t = (50 - 10) / 100 = 0.4.
    float a = span.length2(), b = m.dot(span), c = m.length2() - radius * radius;
    if (c <= 0.0f) return false;  // starts inside
    float disc = b * b - a * c;
    // The start is outside here, so a positive b means the ray is heading away from the ball.
    if (disc < 0.0f || b > 0.0f) return false;
    float t = (-b - std::sqrt(disc)) / a;
    if (t > 1.0f) return false;
    fraction = t;
    normal = (m + span * t).normalized();
    return true;
}

}  // namespace

bool QueryFilter::Accepts(const btCollisionObject* o, const Collider* c) const {
    if (!c) return false;
    if (o->getUserIndex() != kBodyObject) return true;  // an object of its own was judged by Passes
    int layer = c->gameObject().layer;
    // A body with parts on layers 3 and 5 gets through Passes for a mask of layer 5 alone; a hit
    // on its layer 3 part is refused here.
    return (static_cast<uint32_t>(LayerBit(layer)) & mask) && (triggers || !c->isTrigger);
}

void Fill(RaycastHit& hit, Collider* c, const Vector3& point, const Vector3& normal, float distance) {
    hit.collider = c;
    hit.gameObject = &c->gameObject();
    hit.transform = &c->transform();
    hit.rigidbody = c->attachedRigidbody();
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
}

// `dir` must have length one for `length` and the reported distances to be in world units.
RayWalk::RayWalk(PhysicsWorld& world, QueryFilter filter, const Vector3& origin, const Vector3& dir, float length)
    : world_(world), filter_(filter), origin_(origin), dir_(dir), length_(length), from_(ToBt(origin)),
      span_(ToBt(dir * length)) {
    // A large finite number rather than infinity: a start exactly on a node's face then gives 0
    // times large, which is 0, and not a NaN.
    for (int k = 0; k < 3; ++k) inverse_[k] = std::fabs(dir[k]) < kParallel ? BT_LARGE_FLOAT : 1.0f / dir[k];
}

bool RayWalk::Nearest() {
    Run();
    return collider != nullptr;
}

void RayWalk::All(std::vector<RaycastHit>& hits) {
    // While set, this keeps Limit at the full length and makes Test append. Hits arrive in tree
    // order, not by distance.
    all_ = &hits;
    Run();
    all_ = nullptr;
}

void RayWalk::Run() {
    // The cast relies on PhysicsWorld creating a btDbvtBroadphase.
    auto& trees = static_cast<btDbvtBroadphase&>(*world_.bullet().getBroadphase()).m_sets;
    Walk(trees[1].m_root);  // the objects at rest
    Walk(trees[0].m_root);  // the moving ones
}

// Unlike the shape tests, a start inside the node counts, with `at` 0. `at` is written only on
// success.
bool RayWalk::Enters(const btDbvtNode& node, float limit, float& at) const {
    float lo = 0.0f, hi = limit;
    for (int k = 0; k < 3; ++k) {
        float t1 = (node.volume.Mins()[k] - from_[k]) * inverse_[k];
        float t2 = (node.volume.Maxs()[k] - from_[k]) * inverse_[k];
        if (t1 > t2) std::swap(t1, t2);
        lo = std::max(lo, t1);
        hi = std::min(hi, t2);
        if (lo > hi) return false;
    }
    at = lo;
    return true;
}

void RayWalk::Walk(const btDbvtNode* root) {
    // Kept per thread so its capacity is reused between rays. Nothing called from the loop may
    // start another walk on the same thread, as that would clear it.
    static thread_local std::vector<const btDbvtNode*> stack;
    float at;
    if (!root || !Enters(*root, Limit(), at)) return;
    stack.clear();
    stack.push_back(root);
    while (!stack.empty()) {
        const btDbvtNode* node = stack.back();
        stack.pop_back();
        if (node->isleaf()) {
            Process(static_cast<const btBroadphaseProxy*>(node->data));
            continue;
        }
        // Read afresh for each node, since Process may have shortened it. A leaf stacked under an
        // older limit is still processed, and Test then rejects its farther hits.
        float limit = Limit(), a = 0.0f, b = 0.0f;
        bool hitA = Enters(*node->childs[0], limit, a), hitB = Enters(*node->childs[1], limit, b);
        // The walk is bound by memory: start fetching the next level while this one is sorted out.
        for (int k = 0; k < 2; ++k)
            if ((k ? hitB : hitA) && node->childs[k]->isinternal()) {
                // Only internal nodes may be read this way: a leaf keeps its data pointer in the
                // same storage as the child pointers.
                __builtin_prefetch(node->childs[k]->childs[0]);
                __builtin_prefetch(node->childs[k]->childs[1]);
            }
        if (hitA && hitB) {
            // The stack is last in, first out: with a = 3 and b = 8, child 1 is pushed first and
            // child 0 is visited next.
            stack.push_back(a < b ? node->childs[1] : node->childs[0]);  // the far one waits
            stack.push_back(a < b ? node->childs[0] : node->childs[1]);
        } else if (hitA) {
            stack.push_back(node->childs[0]);
        } else if (hitB) {
            stack.push_back(node->childs[1]);
        }
    }
}

void RayWalk::Process(const btBroadphaseProxy* proxy) {
    if (!filter_.Passes(proxy)) return;
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->isCompound()) {
        // ColliderOf uses the child index to pick from the body's parts_, so both must stay in the
        // same order.
        auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            Test(object, compound->getChildShape(i), object->getWorldTransform() * compound->getChildTransform(i), i);
    } else {
        Test(object, shape, object->getWorldTransform(), -1);
    }
}

void RayWalk::Test(const btCollisionObject* hitObject, const btCollisionShape* shape, const btTransform& pose,
                   int child) {
    float t = 0.0f;
    btVector3 n;
    bool hit;
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        hit = RayBox(pose, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), from_, span_, t, n);
    } else if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        hit = RaySphere(pose.getOrigin(), static_cast<const btSphereShape*>(shape)->getRadius(), from_, span_, t, n);
    } else {
        ShapeRay ray;
        btTransform a(btQuaternion::getIdentity(), from_), b(btQuaternion::getIdentity(), from_ + span_);
        btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(hitObject), shape, pose, ray);
        hit = ray.hasHit();
        t = ray.m_closestHitFraction;
        n = ray.normal;
    }
    // On a tie the earlier hit stays. This cheap check comes before the collider lookup.
    if (!hit || (!all_ && t >= fraction)) return;
    Collider* c = world_.ColliderOf(hitObject, child);
    // This must come before `fraction` is updated, or a refused part would hide an accepted
    // collider behind it.
    if (!filter_.Accepts(hitObject, c)) return;
    if (all_) {
        all_->emplace_back();
        Fill(all_->back(), c, origin_ + dir_ * (t * length_), Normalized(FromBt(n)), t * length_);
        return;
    }
    // From here Limit shrinks: a hit at 0.4 of a 50 m ray leaves only 20 m to search.
    fraction = t;
    collider = c;
    object = hitObject;
    normal = n;
}

}  // namespace eng
