#pragma once
// A fuel pump (pom): a zone on the lane beside it. While the player's bus is
// inside, the driving screen's engine button also opens the station's refill
// panel when it switches the engine off; once the bus has stopped (see
// TriggerCheckSpeed) with the pump on its filler side, the hint to switch the
// engine off shows. Leaving the zone disarms the button, hides the hint and
// ends what was under way at this pump (see SPBUManager::LeavePump).
//
// The filler side: the zone's own x axis (`forward`) points from the pump to
// the lane, and must point to the right of the bus's heading, so the pump
// stands on the bus's left.
#include "core/TriggerCheckSpeed.h"
#include "platform/engine/ActionList.h"
#include "platform/engine/Math.h"

namespace game {

class PomBehaviour : public TriggerCheckSpeed {
public:
    static constexpr const char* kMasukPom = "masuk pom";
    static constexpr const char* kWrongSide = "wrong side";

    eng::ActionList OnEngineOff;             // scene-set: run as the engine goes off in the zone
    eng::Vector3 forward{1.0f, 0.0f, 0.0f};  // from the pump to the lane; computed when enabled
    eng::Quaternion forwardQ{1.0f, 0.0f, 0.0f, 0.0f};

    // Whether a bus heading along `busForward` has this pump on its filler side.
    bool OnRightSide(const eng::Vector3& busForward) const;

    void OnTriggerEnter(eng::Collider& other) override;
    void SpeedBelowThreshold() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void BusEntered() override;
    void BusLeft() override;

private:
    void ArmEngineButton();
    void DisarmEngineButton();
    void EngineTurned();
};

}  // namespace game
