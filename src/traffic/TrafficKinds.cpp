// The traffic components a map can build. A map lays its lanes out as
// waypoints naming their successors by path ("nextTargets": ["../Lane[3]"]).
#include "traffic/TrafficKinds.h"

#include "platform/engine/ComponentKinds.h"
#include "traffic/AIWheelDrive.h"
#include "traffic/SpawnSphere.h"
#include "traffic/Waypoint.h"
#include "traffic/WaypointAlter.h"
#include "traffic/WaypointContainer.h"

namespace game {

// Ties the names that map data spells to the C++ members that receive the values. The quoted
// strings are the data's side: change one and maps that use the old spelling no longer match,
// while a member can be renamed here without touching a map. It has to run before such data is
// built.
void RegisterTrafficKinds() {
    // A waypoint left without nextTargets is a dead end, and TrafficSeed places no car on one.
    eng::ComponentKinds::Register<Waypoint>("Waypoint")
        .Field("nextTargets", &Waypoint::nextTargets)
        .Field("targetAngularSpeed", &Waypoint::targetAngularSpeed)
        .Field("gizmoRadius", &Waypoint::gizmoRadius);
    eng::ComponentKinds::Register<WaypointAlter>("WaypointAlter").Field("alterWaypoint", &WaypointAlter::alterWaypoint);
    eng::ComponentKinds::Register<WaypointContainer>("WaypointContainer")
        .Field("waypoints", &WaypointContainer::waypoints)
        .Field("offset", &WaypointContainer::offset);
    eng::ComponentKinds::Register<SpawnSphere>("SpawnSphere").Field("wp", &SpawnSphere::wp);
    // Besides its fields this kind registers two member functions by name; TrafficSeed calls the
    // second, CancelRecycle, directly.
    eng::ComponentKinds::Register<AIWheelDrive>("AIWheelDrive")
        .Field("maxAngle", &AIWheelDrive::maxAngle)
        .Field("maxTorque", &AIWheelDrive::maxTorque)
        .Field("brakeTorque", &AIWheelDrive::brakeTorque)
        .Field("maxSpeed", &AIWheelDrive::maxSpeed)
        .Field("waypoint", &AIWheelDrive::waypoint)
        .Field("arriveDistance", &AIWheelDrive::arriveDistance)
        .Field("canAvoid", &AIWheelDrive::canAvoid)
        .Field("driveType", &AIWheelDrive::driveType, {"RearWheelDrive", "FrontWheelDrive", "AllWheelDrive"})
        .Operation("StartRecycle", &AIWheelDrive::StartRecycle)
        .Operation("CancelRecycle", &AIWheelDrive::CancelRecycle);
}

}  // namespace game
