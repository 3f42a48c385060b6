#pragma once
// A zone the player's bus stops in: while the bus is inside, its gear is
// checked every `checkIteration` seconds until it counts as stopped (gear
// index at or below `speedThreshold`), then `SpeedBelowThreshold` runs once.
// The stopped test reads the gear, not the speed: a bus rolling slowly in
// first gear counts as stopped when the threshold is 0. Base of the bus stop,
// the terminal, the fuel pump and the ad-offer zone.
#include "platform/engine/ActionList.h"
#include "platform/engine/Component.h"

namespace game {

class TriggerCheckSpeed : public eng::Component {
public:
    static constexpr const char* kPlayerTag = "Player";
    static constexpr const char* kCheckName = "CheckBusSpeed";

    eng::ActionList OnBusStop;   // run when the bus has stopped here (the subclass says how)
    eng::ActionList OnBusDrive;  // run at each check that finds the bus still too fast
    float speedThreshold = 0.0f;  // highest gear index that counts as stopped
    float checkIteration = 1.0f;  // seconds between checks while the bus is too fast
    bool isInside = false;

    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    // Reads the bus's gear: stopped, SpeedBelowThreshold and no more checks;
    // too fast, another check after `checkIteration` seconds while it is inside.
    virtual void CheckBusSpeed();
    virtual void SpeedBelowThreshold();

protected:
    static bool IsPlayer(const eng::Collider& other);
    virtual void BusEntered();
    virtual void BusLeft();
};

}  // namespace game
