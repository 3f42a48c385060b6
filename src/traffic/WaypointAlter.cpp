/*
 * Broadcasts the replacement waypoint to the object of an entering collider tagged as a bus, and
 * ignores other colliders.
 */
#include "traffic/WaypointAlter.h"

#include "platform/engine/Messages.h"
#include "platform/physics/Collider.h"
#include "traffic/Waypoint.h"
#include "traffic/WaypointReceiver.h"

namespace game {

void WaypointAlter::OnTriggerEnter(eng::Collider& other) {
    if (!other.CompareTag(kBusTag)) return;
    eng::BroadcastMessage(other.gameObject(), &WaypointReceiver::SetWaypoint, alterWaypoint.get());
}

}  // namespace game
