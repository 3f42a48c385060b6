/*
 * Feeds cars onto the road from a timed coroutine that takes each car from AIManager and gives it
 * a pose and a target waypoint.
 */
#include "traffic/CrowdArea.h"

#include "platform/engine/Transform.h"
#include "traffic/AIManager.h"
#include "traffic/AIWheelDrive.h"
#include "traffic/Waypoint.h"

namespace game {

void CrowdArea::Populate() { StartRoutine(kRoutine, Spawn()); }

eng::Routine CrowdArea::Spawn() {
    for (int32_t i = 0; i < totalAI; ++i) {
        Waypoint* at = spawnPoint.get();
        Waypoint* next = at ? at->Next() : nullptr;
        // Ends the whole routine, not just this attempt.
        if (!next) co_return;  // a spot without a way on gets no car
        if (AIWheelDrive* car = AIManager::AI()) {
            car->transform().SetPosition(at->transform().position());
            car->transform().SetRotation(at->transform().rotation());
            car->waypoint = next;
        }
        // Reached without a car too, so a refused attempt still uses up one of `totalAI`; five
        // attempts span about 6 seconds.
        co_await eng::Wait(kAttemptEvery);
    }
}

}  // namespace game
