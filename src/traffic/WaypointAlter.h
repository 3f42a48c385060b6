#pragma once
// A re-route point: a trigger volume that sends a bus of the traffic driving
// through it onto another path, by telling the entering collider's object
// (and everything below it) to "SetWaypoint" `alterWaypoint`.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace game {

class Waypoint;

class WaypointAlter : public eng::Component {
public:
    static constexpr const char* kBusTag = "Bus";

    eng::Ref<Waypoint> alterWaypoint;

    void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
