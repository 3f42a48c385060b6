#pragma once
// A bus terminal: where a trip ends. Once the bus has stopped in its zone
// (see TriggerCheckSpeed) on the right side, the door button shows; opening
// the door ends the trip (the passengers get off and walk to the gathering
// point, the resume data goes) and makes this terminal the next trip's start.
// The trip's own starting terminal ends it only after 100 displayed kilometres.
//
// The right side: the terminal's own x axis (`forward`) must point to the
// right of the bus's heading, so the building stands on the bus's door side.
#include <string>

#include "core/TriggerCheckSpeed.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace game {

class PassengerWaypoint;

class TerminalBehaviour : public TriggerCheckSpeed {
public:
    static constexpr float kLeastDistanceBackHome = 100.0f;  // displayed km before the start terminal ends a trip
    static constexpr const char* kTooSoon = "drop di terminal yang sama dibawah 100";
    static constexpr const char* kWrongSide = "wrong side";

    std::string map;                            // the location code, compared with the stored start location
    eng::Ref<PassengerWaypoint> rendevouzPoint;  // where passengers who got off gather
    eng::Ref<eng::GameObject> instruction;      // guidance, shown at every terminal but the trip's start
    eng::Vector3 forward{1.0f, 0.0f, 0.0f};     // the terminal's x axis in world space; computed when enabled
    eng::Quaternion forwardQ{1.0f, 0.0f, 0.0f, 0.0f};

    // The trip-end action the door runs here.
    void EndTripHere();
    void SpeedBelowThreshold() override;

    void OnEnable() override;
    void OnDisable() override;

protected:
    void BusEntered() override;
    void BusLeft() override;

private:
    bool OffersTheDoor() const;
    void LetGoOfTheBus();
};

}  // namespace game
