#include "road/SPBUManager.h"

namespace game {

float SPBUManager::GetPrice(float litres) {
    const SPBUManager* m = _Instance.get();
    const int32_t perLitre = m ? m->pricePerLitre : kDefaultPricePerLitre;
    return static_cast<float>(perLitre) * litres;
}

void SPBUManager::Awake() { _Instance = this; }

void SPBUManager::OnDestroy() {
    if (_Instance.get() == this) _Instance.reset();
}

}  // namespace game
