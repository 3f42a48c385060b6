/*
 * Poses a car on its waypoint and draws the pass count for a spawner's cycle.
 */
#include "traffic/SpawnPlacement.h"

#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "traffic/AIWheelDrive.h"
#include "traffic/Waypoint.h"

namespace game {

void SpawnPlacement::OnWaypoint(AIWheelDrive& car, const Waypoint& at, Waypoint& next) {
    car.transform().SetPosition(at.transform().position() + eng::Vector3(0.0f, kDropHeight, 0.0f));
    eng::Vector3 ahead = next.transform().position();
    // Levels the target with the car, already moved above, so LookAt turns it without pitching on
    // a slope.
    ahead.y = car.transform().position().y;
    car.transform().LookAt(ahead);
    car.waypoint = &next;
}

int SpawnPlacement::Passes(size_t spots) {
    if (spots <= size_t(kFewestPasses) + 1) return kFewestPasses;
    // The upper bound is exclusive: 5 spots give 3 or 4.
    return eng::Random::Range(kFewestPasses, int(spots));
}

}  // namespace game
