/*
 * Sets one car from GetAI at each usable crowd point, in list order, whatever the traffic cap.
 */
#include "traffic/AISpawner2.h"

#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "traffic/AIManager.h"
#include "traffic/AIWheelDrive.h"
#include "traffic/Waypoint.h"

namespace game {

void AISpawner2::Populate() {
    eng::Log(kPopulate);
    for (const eng::Ref<CrowdPoint>& point : cp) {
        if (!point || !point->target) continue;
        AIWheelDrive* car = AIManager::GetAI(false);
        // Ends the whole pass: the points after this one get no car.
        if (!car) return;
        car->waypoint = point->target;
        car->transform().SetPosition(point->transform().position());
        eng::Vector3 ahead = point->target->transform().position();
        // Levels the aim, so a target higher or lower than the car does not tilt it.
        ahead.y = car->transform().position().y;
        car->transform().LookAt(ahead);
    }
}

}  // namespace game
