#pragma once
// What a mover implements to hear the "SetWaypoint" message of a re-route
// point: take `waypoint` as its current target.
namespace game {

class Waypoint;

class WaypointReceiver {
public:
    virtual ~WaypointReceiver() = default;
    virtual void SetWaypoint(Waypoint* waypoint) = 0;
};

}  // namespace game
