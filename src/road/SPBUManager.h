#pragma once
// The fuel stations' manager, one per city scene: the price of fuel, the
// refill panel and the refill itself. The empty-tank rescue asks it the price.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace game {

class SPBUManager : public eng::Component {
public:
    static constexpr int32_t kDefaultPricePerLitre = 250;
    static inline eng::Ref<SPBUManager> _Instance;

    int32_t pricePerLitre = kDefaultPricePerLitre;

    // The price of `litres` at this scene's station, or at the default price
    // when the scene has none.
    static float GetPrice(float litres);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
