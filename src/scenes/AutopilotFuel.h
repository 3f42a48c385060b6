#pragma once
// The built-in driver's halts at fuel pumps: with the tank under
// `refuelBelow` of its size, coming up to a pump whose zone lies in its lane
// on its filler side, it slows down and stops there, switches the engine off
// with the engine button as a player would, fills up as far as half its
// money goes (the rest is kept for tolls and fines), waits for the refill,
// starts the engine and drives on along its lap. Each pump once a pass.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace game {
class PomBehaviour;
}

namespace scenes {

class AutopilotFuel : public eng::Component {
public:
    static constexpr const char* kPumpTag = "fuelStation";  // a pump's zone carries its station's kind as its tag
    static constexpr const char* kPumpHold = "autopilot fuel pump";     // its brake while standing at a pump
    static constexpr const char* kSlowHold = "autopilot slowing for a pump";
    static constexpr float kLookAheadMetres = 45.0f;
    static constexpr float kForgetMetres = 200.0f;  // a pump called at, this far behind, may be called at again
    static constexpr float kInLaneMetres = 4.0f;      // a pump's zone this near the bus's line reaches its lane
    static constexpr float kStopWithinMetres = 1.5f;  // of the zone's middle: where it brakes to a stand
    static constexpr float kCreepKmh = 6.0f;
    static constexpr float kComfortBraking = 1.5f;  // m/s²
    static constexpr float kKmhPerMetrePerSecond = 3.6f;
    static constexpr float kStoppedKmh = 1.0f;
    static constexpr float kHintSeconds = 3.0f;      // at most, waiting for the pump to see the bus stopped
    static constexpr float kPanelSeconds = 3.0f;     // at most, waiting for the panel after the engine goes off
    static constexpr float kEngineSeconds = 5.0f;    // at most, waiting for the engine to run again
    static constexpr float kSpareLitres = 0.01f;     // bought short of what the money covers, for rounding
    static constexpr float kSpendShare = 0.5f;       // of the balance, at most, on one fill

    float cruiseKmh = 40.0f;
    float refuelBelow = 0.5f;  // share of the tank under which it calls at a pump
    int refuels = 0;

    void Start() override;
    void Update() override;

private:
    game::PomBehaviour* PumpAhead(float& metres) const;
    eng::Routine Refuel();
    void ChooseWhatTheMoneyCovers();

    std::vector<eng::Ref<game::PomBehaviour>> pumps_;
    eng::Ref<game::PomBehaviour> serving_, lastServed_;
};

}  // namespace scenes
