/*
 * Keeps moving_ in step with the bodies added and removed, so the overridden per-step walks visit
 * only bodies that were not static when added.
 */
#include "platform/physics/BulletWorld.h"

namespace eng {

void BulletWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    // Whether a body is listed is decided only here; one that stops being static must be removed
    // and added again to be walked.
    if (body->isStaticObject()) {
        body->setUserIndex2(-1);
        return;
    }
    body->setUserIndex2(static_cast<int>(moving_.size()));
    moving_.push_back(body);
}

void BulletWorld::removeRigidBody(btRigidBody* body) {
    int at = body->getUserIndex2();
    if (at >= 0 && static_cast<size_t>(at) < moving_.size() && moving_[static_cast<size_t>(at)] == body) {
        // Swap-remove: taking index 0 of three moves the last body to 0 and updates its index.
        moving_[static_cast<size_t>(at)] = moving_.back();
        moving_[static_cast<size_t>(at)]->setUserIndex2(at);
        moving_.pop_back();
    }
    body->setUserIndex2(-1);
    btDiscreteDynamicsWorld::removeRigidBody(body);
}

void BulletWorld::updateAabbs() {
    for (btRigidBody* body : moving_)
        if (body->isActive()) updateSingleAabb(body);
}

void BulletWorld::saveKinematicState(btScalar timeStep) {
    for (btRigidBody* body : moving_)
        if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(timeStep);
}

}  // namespace eng
