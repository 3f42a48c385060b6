#pragma once
// The seat manager of the bus: which seats are free and how many may be
// taken. Some seats are held back by body: 11 with the double-decker, none on
// an upgraded standard body, otherwise 8. The body is read from the store when
// the seats are freed (enabled, every trip start), not at each request:
// walking passengers ask every frame, and the body changes only in the garage.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace game {

class IntereriorChair : public eng::Component {
public:
    // Seats held back from passengers, by body.
    static constexpr int32_t kHeldBackSDD = 11, kHeldBackSHD = 8, kHeldBackUpgradedSHD = 0;

    std::vector<eng::Ref<eng::GameObject>> chairs;           // every seat, set by the scene
    std::vector<eng::Ref<eng::GameObject>> availableChairs;  // the free ones

    // Seats held back for the body fitted when the seats were last freed.
    int32_t Limit() const { return limit_; }
    int32_t Total() const { return static_cast<int32_t>(chairs.size()) - Limit(); }
    int32_t FreeCount() const { return static_cast<int32_t>(availableChairs.size()); }
    // Whether `Chair` would give a seat now.
    bool Available() const { return Limit() < FreeCount(); }
    // A free seat, now taken; none while only held-back seats are free.
    // Seats are never given back during a trip; only Reset frees them.
    eng::GameObject* Chair();
    // Frees every seat and reads the fitted body again.
    void Reset();

    // Seats held back for the body the store holds now.
    static int32_t LimitOfStoredBody();

    void OnEnable() override { Reset(); }

private:
    int32_t limit_ = kHeldBackSHD;
};

// What the bus asks of a passenger riding it.
class IPassenger {
public:
    virtual ~IPassenger() = default;
    virtual void GetOffBus() = 0;
};

}  // namespace game
