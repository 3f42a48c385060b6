// From Bullet's contacts to the components' callbacks: which pairs may meet at
// all, which touch after a step, and who hears about it.
//
// Pair filtering, in two places:
//   - in the broadphase (PairFilter): every Bullet object carries its layer as
//     filter group and its row of the layer matrix as mask, so ignored layer
//     pairs never become pairs; pairs that can never matter are dropped too:
//     static with static, two solids neither of which moves, two parts of one body;
//   - after the step (CollectContacts): a body's compound carries the layers of
//     all its parts, so the layers of the two parts actually touching are checked
//     again against the matrix.
// Triggers are Bullet objects without contact response. After the step one
// contact per manifold is offered to the ContactTracker, which says what began
// and ended; a touch's point, normal and speeds are read from the manifold
// before any callback runs (a callback may remove objects, and their manifolds).
//
// Delivery: every component of the collider's object hears it (disabled ones
// too, so a script can switch itself on in response), and so does every
// component of its body's object. Both sides hear it, the lower id first. A
// side that was removed by an earlier callback of the same step is skipped.
// Farewells (the exits of a collider that leaves the world, ContactTracker.h)
// go to both sides even when a side's object is inactive, since it is usually
// the one going inactive and its listeners must not keep it as inside.
#include "platform/engine/CreatorScope.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletObjects.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

namespace {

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

const btManifoldPoint& Deepest(const btPersistentManifold& m) {
    int best = 0;
    for (int j = 1; j < m.getNumContacts(); ++j)
        if (m.getContactPoint(j).getDistance() < m.getContactPoint(best).getDistance()) best = j;
    return m.getContactPoint(best);
}

// Every component of the object, while it stays active (a callback may switch it off).
template <class Fn> void TellObject(GameObject& o, bool evenIfInactive, Fn&& fn) {
    for (size_t i = 0; i < o.components().size(); ++i) {
        if (!evenIfInactive && !o.activeInHierarchy()) return;
        Component& c = *o.components()[i];
        CreatorScope creator(&c);  // what a callback makes belongs to the component's scene
        fn(c);
    }
}

// The collider's object, then its body's object if that is another one.
template <class Fn> void Tell(Collider& c, Rigidbody* body, bool evenIfInactive, Fn&& fn) {
    GameObject& own = c.gameObject();
    TellObject(own, evenIfInactive, fn);
    if (body && &body->gameObject() != &own) TellObject(body->gameObject(), evenIfInactive, fn);
}

}  // namespace

std::unique_ptr<btOverlapFilterCallback> PhysicsWorld::MakePairFilter() { return std::make_unique<PairFilter>(); }

// --- collecting ---------------------------------------------------------------

void PhysicsWorld::CollectContacts() {
    contacts_.Begin();
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const btManifoldPoint& p = Deepest(*m);
        Collider* a = ColliderOf(m->getBody0(), p.m_index0);
        Collider* b = ColliderOf(m->getBody1(), p.m_index1);
        if (!a || !b || a == b || a->listing_.id < 0 || b->listing_.id < 0) continue;
        if (!(collides_[LayerOf(*a)] & (1u << LayerOf(*b)))) continue;
        const bool trigger = IsTrigger(m->getBody0()) || IsTrigger(m->getBody1());
        contacts_.Offer(a->listing_.id, b->listing_.id, i, p.getDistance(), trigger);
    }
    contacts_.End();
    for (ContactTracker::Change& e : contacts_.changes())
        if (e.kind == ContactTracker::Change::Touch) DescribeTouch(e);
}

void PhysicsWorld::DescribeTouch(ContactTracker::Change& e) const {
    Collider& a = *byId_[static_cast<size_t>(e.a)];
    Collider& b = *byId_[static_cast<size_t>(e.b)];
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(e.manifold);
    const btManifoldPoint& deepest = Deepest(*m);
    e.point = FromBt(deepest.getPositionWorldOnB());
    // Bullet's normal points from body 1 towards body 0; make it point from b towards a.
    Vector3 n = FromBt(deepest.m_normalWorldOnB);
    const bool aIsBody0 = ColliderOf(m->getBody0(), deepest.m_index0) == &a;
    e.normal = aIsBody0 ? n : -n;
    e.velocityA = PointVelocity(a, e.point);
    e.velocityB = PointVelocity(b, e.point);
}

Vector3 PhysicsWorld::PointVelocity(const Collider& c, const Vector3& point) const {
    if (const Rigidbody* b = c.built_.body) {
        if (!b->body_) return Vector3(0.0f);
        if (!b->isKinematic) {
            Vector3 com = FromBt(b->body_->getCenterOfMassPosition());
            return b->stepVelocity_ + glm::cross(b->stepAngular_, point - com);
        }
        return FromBt(b->body_->getVelocityInLocalPoint(ToBt(point) - b->body_->getCenterOfMassPosition()));
    }
    if (!c.built_.object) return Vector3(0.0f);
    return FromBt(c.built_.object->getVelocityInLocalPoint(ToBt(point) - c.built_.object->getCenterOfMassPosition()));
}

// --- delivering -----------------------------------------------------------------

void PhysicsWorld::Report() {
    ContactTracker::Change e;
    while (contacts_.Next(e)) {
        Collider* a = byId_[static_cast<size_t>(e.a)];
        Collider* b = byId_[static_cast<size_t>(e.b)];
        if (!a || !b) continue;
        auto bothLive = [&] { return Live(a) && Live(b); };
        switch (e.kind) {
            case ContactTracker::Change::Enter:
                Tell(*a, a->built_.body, false, [&](Component& c) { c.OnTriggerEnter(*b); });
                if (bothLive()) Tell(*b, b->built_.body, false, [&](Component& c) { c.OnTriggerEnter(*a); });
                break;
            case ContactTracker::Change::Exit:
                Tell(*a, a->built_.body, false, [&](Component& c) { c.OnTriggerExit(*b); });
                if (bothLive()) Tell(*b, b->built_.body, false, [&](Component& c) { c.OnTriggerExit(*a); });
                break;
            case ContactTracker::Change::Touch: {
                const Vector3 relative = e.velocityB - e.velocityA;
                Collision toA{b, &b->gameObject(), b->built_.body, e.point, e.normal, relative, Magnitude(relative)};
                Collision toB{a, &a->gameObject(), a->built_.body, e.point, -e.normal, -relative, toA.relativeSpeed};
                Tell(*a, a->built_.body, false, [&](Component& c) { c.OnCollisionEnter(toA); });
                if (bothLive()) Tell(*b, b->built_.body, false, [&](Component& c) { c.OnCollisionEnter(toB); });
                break;
            }
        }
    }
}

void PhysicsWorld::Part(Collider& c, Rigidbody* body) {
    parted_.clear();
    contacts_.Leave(c.listing_.id, parted_);
    for (const ContactTracker::Parting& p : parted_) {
        Collider* a = byId_[static_cast<size_t>(p.a)];
        Collider* b = byId_[static_cast<size_t>(p.b)];
        if (!a || !b) continue;
        farewells_.push_back({a, b, a == &c ? body : a->built_.body, b == &c ? body : b->built_.body});
    }
}

void PhysicsWorld::SayFarewells(size_t from) {
    // Index loop on a copy: a callback may remove more colliders, whose farewells
    // are told (and dropped) before it returns.
    for (size_t i = from; i < farewells_.size(); ++i) {
        const Farewell f = farewells_[i];
        Tell(*f.a, f.bodyA, true, [&](Component& c) { c.OnTriggerExit(*f.b); });
        Tell(*f.b, f.bodyB, true, [&](Component& c) { c.OnTriggerExit(*f.a); });
    }
    farewells_.resize(from);
}

}  // namespace eng
