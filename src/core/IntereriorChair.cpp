/*
 * Hands out bus seats by drawing at random from a shrinking list of free ones, which a reset
 * refills.
 */
#include "core/IntereriorChair.h"

#include "core/EasySaveManager.h"
#include "platform/engine/Random.h"
#include "ui/UIManager.h"

namespace game {

int32_t IntereriorChair::LimitOfStoredBody() {
    if (EasySaveManager::IsSDD()) return kHeldBackSDD;
    return EasySaveManager::SHD_Upgraded() ? kHeldBackUpgradedSHD : kHeldBackSHD;
}

eng::GameObject* IntereriorChair::Chair() {
    if (!Available()) return nullptr;
    // Available() held, so the list is not empty; with 8 held back, 20 free seats give 12 and then
    // none.
    int index = eng::Random::Range(0, FreeCount());
    eng::GameObject* seat = availableChairs[static_cast<size_t>(index)].get();
    availableChairs.erase(availableChairs.begin() + index);
    if (UIManager* screen = UIManager::Instance.get()) screen->UpdatePassengerLabel();
    return seat;
}

void IntereriorChair::Reset() {
    limit_ = LimitOfStoredBody();
    availableChairs = chairs;
}

}  // namespace game
