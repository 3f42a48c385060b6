#include "core/CheckPoint.h"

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
    EasySaveManager::SetLastPosition(bus->transform().position());
}

}  // namespace game
