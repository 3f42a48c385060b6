/*
 * Waits out a deadline in Update while FixedUpdate watches for overlaps; either outcome
 * deactivates the object, and enabling it again starts a new wait.
 */
#include "traffic/SpawnCheck.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"
#include "traffic/AIManager.h"
#include "traffic/SpawnPlacement.h"
#include "traffic/Waypoint.h"

namespace game {

void SpawnCheck::OnEnable() { due_ = eng::Time::timeAsDouble + kWait; }

void SpawnCheck::FixedUpdate() {
    const eng::Vector3 centre = transform().position() + transform().up() * lift;
    // Going inactive stops Update, so the pending spawn never happens.
    if (eng::Physics::OverlapSphere(centre, radius, overlaps_, mask) > 0) gameObject().SetActive(false);
}

void SpawnCheck::Update() {
    if (eng::Time::timeAsDouble >= due_) Spawn();
}

void SpawnCheck::Spawn() {
    // The successor is drawn before a car is requested, so a dead end takes none from the manager.
    if (Waypoint* at = waypoint.get())
        if (Waypoint* next = at->Next())
            if (AIWheelDrive* car = AIManager::AI()) SpawnPlacement::OnWaypoint(*car, *at, *next);
    gameObject().SetActive(false);
}

}  // namespace game
