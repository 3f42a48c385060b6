#include "core/IntereriorChair.h"

#include "core/EasySaveManager.h"
#include "platform/engine/Random.h"

namespace game {

int32_t IntereriorChair::Limit() {
    if (EasySaveManager::IsSDD()) return kHeldBackSDD;
    return EasySaveManager::SHD_Upgraded() ? kHeldBackUpgradedSHD : kHeldBackSHD;
}

eng::GameObject* IntereriorChair::Chair() {
    if (FreeCount() <= Limit()) return nullptr;
    int index = eng::Random::Range(0, FreeCount());
    eng::GameObject* seat = availableChairs[static_cast<size_t>(index)].get();
    availableChairs.erase(availableChairs.begin() + index);
    return seat;
}

void IntereriorChair::Reset() { availableChairs = chairs; }

}  // namespace game
