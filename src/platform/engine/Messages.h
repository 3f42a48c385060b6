#pragma once
// A message sent down a branch of the scene: every component of an object and
// of every active object below it that implements the receiving interface has
// the operation called, in the order the finders visit them (the object's own
// components first, then its children depth first). Objects above the root
// never hear it, so a collider on a child of a car reaches the child's
// components and not the car's.
//
//   struct WaypointReceiver { virtual void SetWaypoint(Waypoint* w) = 0; };
//   eng::BroadcastMessage(other.gameObject(), &WaypointReceiver::SetWaypoint, target);
//
// Receivers are gathered before the first call, so a receiver added by a call
// does not hear this message; one destroyed meanwhile is still called (the
// engine destroys at the end of the frame). Returns how many received it.
#include <cstdint>
#include <utility>

#include "platform/engine/GameObject.h"

namespace eng {

template <class Receiver, class... Params, class... Args>
int32_t BroadcastMessage(GameObject& root, void (Receiver::*operation)(Params...), Args&&... args) {
    int32_t received = 0;
    for (Receiver* receiver : root.GetComponentsInChildren<Receiver>()) {
        (receiver->*operation)(args...);
        ++received;
    }
    return received;
}

}  // namespace eng
