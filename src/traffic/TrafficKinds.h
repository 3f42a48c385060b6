#pragma once
// Registers the traffic components (waypoints, re-route points, the spawn
// sphere) as kinds that data can build.
namespace game {
void RegisterTrafficKinds();
}
