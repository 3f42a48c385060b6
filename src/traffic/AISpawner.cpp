/*
 * Puts cars on randomly drawn free spots, one pass at a time, in a routine. Draw takes each spot
 * it returns out of wpBackup and refills that list from wp once it is empty.
 */
#include "traffic/AISpawner.h"

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"
#include "traffic/AIManager.h"
#include "traffic/SpawnPlacement.h"
#include "traffic/Waypoint.h"

namespace game {

void AISpawner::Spawn() {
    wpBackup = wp;
    StartRoutine(kRoutine, SpawnCar());
}

Waypoint* AISpawner::Draw() {
    if (wpBackup.empty()) wpBackup = wp;
    std::erase_if(wpBackup, [](const eng::Ref<Waypoint>& w) { return !w; });
    if (wpBackup.empty()) return nullptr;
    const size_t i = size_t(eng::Random::Range(0, int(wpBackup.size())));
    Waypoint* w = wpBackup[i].get();
    wpBackup.erase(wpBackup.begin() + long(i));
    return w;
}

eng::Routine AISpawner::SpawnCar() {
    const int passes = SpawnPlacement::Passes(wp.size());
    for (int i = 0; i < passes; ++i) {
        Waypoint* at = Draw();
        if (!at) co_return;  // a zone without spots has nothing to do
        if (eng::Physics::OverlapSphere(at->transform().position(), kClearRadius, overlaps_, mask) > 0) {
            eng::Log(kOverlap);
            // Goes on without the wait, so the next spot is tried in the same frame.
            continue;
        }
        // The successor is looked up first, because AI() raises the count and a car with nowhere
        // to head would use up a place.
        if (Waypoint* next = at->Next())
            if (AIWheelDrive* car = AIManager::AI()) SpawnPlacement::OnWaypoint(*car, *at, *next);
        co_await eng::Wait(kPassEvery);
    }
}

}  // namespace game
