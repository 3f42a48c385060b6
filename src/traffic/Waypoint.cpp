/*
 * Draws a random successor for movers, and turns tagged volumes entering or leaving into changes
 * of the spawn sphere's list.
 */
#include "traffic/Waypoint.h"

#include "platform/engine/Random.h"
#include "platform/physics/Collider.h"
#include "traffic/SpawnSphere.h"

namespace game {

Waypoint* Waypoint::Next() const {
    if (nextTargets.empty()) return nullptr;
    // The upper bound has to be exclusive: three successors need an index from 0 to 2.
    return nextTargets[size_t(eng::Random::Range(0, int(nextTargets.size())))].get();
}

void Waypoint::OnTriggerEnter(eng::Collider& other) {
    SpawnSphere* sphere = SpawnSphere::Instance.get();
    if (!sphere) return;
    if (other.CompareTag(kAddTag))
        sphere->AddWaypoint(this);
    else if (other.CompareTag(kRemoveTag))
        sphere->RemoveWaypoint(this);
}

// If a remove volume already took the waypoint off, this second removal finds nothing, unless a
// duplicate entry remains.
void Waypoint::OnTriggerExit(eng::Collider& other) {
    if (SpawnSphere* sphere = SpawnSphere::Instance.get(); sphere && other.CompareTag(kAddTag))
        sphere->RemoveWaypoint(this);
}

}  // namespace game
