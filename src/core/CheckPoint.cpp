#include "core/CheckPoint.h"

#include <cstdio>

#include "core/BusElementAssistant.h"
#include "core/EasySaveManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StoreFile.h"

namespace game {

void CheckPoint::OnTriggerEnter(eng::Collider& other) {
    PlayerDetector::OnTriggerEnter(other);
    if (IsPlayer(other)) SaveLocation();
}

void CheckPoint::SaveLocation() {
    BusElementAssistant* bus = BusElementAssistant::_Instance.get();
    if (!bus) {
        eng::Log("checkpoint " + gameObject().name + ": no player's bus in the scene; nothing is saved");
        return;
    }
    // The position last: a crash part-way leaves no "lastposition" for a new
    // drive, or the previous checkpoint's with counters that belong to the same drive.
    eng::SaveStore& s = eng::StoreFile::Default().save();
    s.Save(EasySaveManager::LAST_DISTANCE, BusElementAssistant::Distance());
    s.Save(EasySaveManager::LAST_FUEL, BusElementAssistant::Fuel());
    s.Save(EasySaveManager::LAST_PASSENGER, BusElementAssistant::TotalPassenger());
    s.Save(EasySaveManager::LAST_TELOLET, BusElementAssistant::TeloletCount());
    EasySaveManager::SetLastMap(map);
    EasySaveManager::SetLastRotation(bus->transform().rotation());
    const eng::Vector3 at = bus->transform().position();
    EasySaveManager::SetLastPosition(at);
    char line[160];
    std::snprintf(line, sizeof line, ": the drive is saved at (%.1f, %.1f, %.1f), %d passengers seated, %d telolet cheers",
                  static_cast<double>(at.x), static_cast<double>(at.y), static_cast<double>(at.z),
                  BusElementAssistant::TotalPassenger(), BusElementAssistant::TeloletCount());
    const eng::Transform* feature = transform().parent();  // the map names the checkpoint, not its zone
    eng::Log("checkpoint " + (feature ? feature->gameObject().name : gameObject().name) + line);
}

}  // namespace game
