/*
 * Puts the player's bus at this point on enable, once the location matches and no saved position
 * exists.
 */
#include "traffic/SpawnPoint.h"

#include "core/BusElementAssistant.h"
#include "core/EasySaveManager.h"
#include "platform/engine/Transform.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StoreFile.h"

namespace game {

std::string SpawnPoint::ChosenStart() { return EasySaveManager::Start_Location(); }

void SpawnPoint::OnEnable() {
    if (location != ChosenStart()) return;
    // Tested before anything is stored or spawned, so a saved drive leaves both untouched.
    if (eng::StoreFile::Default().save().Exists(EasySaveManager::LAST_POS)) return;
    EasySaveManager::SetStart_Location(location);
    BusElementAssistant::SpawnBus(transform().position(), transform().rotation());
}

}  // namespace game
