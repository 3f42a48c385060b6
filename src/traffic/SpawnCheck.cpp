#include "traffic/SpawnCheck.h"

#include "platform/engine/GameObject.h"
#include "traffic/AIManager.h"
#include "traffic/SpawnPlacement.h"
#include "traffic/Waypoint.h"

namespace game {

void SpawnCheck::OnEnable() { Invoke(kSpawnCall, kWait, &SpawnCheck::Spawn); }

// Delayed calls outlive deactivation: an idle probe must not spawn.
void SpawnCheck::OnDisable() { CancelInvoke(kSpawnCall); }

void SpawnCheck::OnTriggerEnter(eng::Collider&) {
    CancelInvoke(kSpawnCall);
    gameObject().SetActive(false);
}

void SpawnCheck::Spawn() {
    if (Waypoint* at = waypoint.get())
        if (Waypoint* next = at->Next())
            if (AIWheelDrive* car = AIManager::AI()) SpawnPlacement::OnWaypoint(*car, *at, *next);
    gameObject().SetActive(false);
}

}  // namespace game
