#pragma once
// The seat manager of the bus: which seats are free and how many may be
// taken. Some seats are held back by body: 11 with the double-decker, none on
// an upgraded standard body, otherwise 8.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace game {

class IntereriorChair : public eng::Component {
public:
    // Seats held back from passengers, by body.
    static constexpr int32_t kHeldBackSDD = 11, kHeldBackSHD = 8, kHeldBackUpgradedSHD = 0;

    std::vector<eng::Ref<eng::GameObject>> chairs;           // every seat, set by the scene
    std::vector<eng::Ref<eng::GameObject>> availableChairs;  // the free ones

    static int32_t Limit();
    int32_t Total() const { return static_cast<int32_t>(chairs.size()) - Limit(); }
    int32_t FreeCount() const { return static_cast<int32_t>(availableChairs.size()); }
    // A free seat, now taken; none while only held-back seats are free.
    eng::GameObject* Chair();
    void Reset();

    void OnEnable() override { Reset(); }
};

// What the bus asks of a passenger riding it.
class IPassenger {
public:
    virtual ~IPassenger() = default;
    virtual void GetOffBus() = 0;
};

}  // namespace game
