#pragma once
// The built-in driver's halts: coming up to a bus stop whose zone lies in its
// lane, on the side its door faces, or to the terminal its trip ends at, it
// slows down, stops in the zone, waits for the zone to offer the door and
// opens it. At a stop it waits while the passengers board, closes the door
// and drives on; at the terminal the trip ends: it waits while the passengers
// get off, closes the door and closes the trip's result, which starts the
// next trip. Each stop once a pass: one it has called at is called at again
// once it has left it well behind.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace game {
class HalteBehaviour;
class TriggerCheckSpeed;
}  // namespace game

namespace scenes {

class AutopilotStops : public eng::Component {
public:
    static constexpr const char* kStopHold = "autopilot bus stop";  // its brake while standing at a stop
    static constexpr float kLookAheadMetres = 45.0f;   // a stop this far ahead is slowed for
    static constexpr float kForgetMetres = 200.0f;     // a stop called at, this far behind, may be called at again
    static constexpr float kInLaneMetres = 4.0f;       // a stop's zone this near the bus's line reaches its lane: the kerb lane or the next
    static constexpr float kStopWithinMetres = 1.5f;   // of the zone centre: where it brakes to a stand
    static constexpr const char* kSlowHold = "autopilot slowing for a stop";
    static constexpr float kCreepKmh = 6.0f;           // the slowest it rolls up to the stop
    static constexpr float kComfortBraking = 1.5f;     // m/s², braking the passengers barely feel
    static constexpr float kKmhPerMetrePerSecond = 3.6f;
    static constexpr float kStoppedKmh = 1.0f;
    static constexpr float kOfferSeconds = 6.0f;       // at most, waiting for the stop to offer the door
    static constexpr float kStandSeconds = 10.0f;      // at most, standing with the door open
    static constexpr float kReadSeconds = 3.0f;        // reading the trip's result before closing it

    float cruiseKmh = 40.0f;  // the speed it returns to after the stop
    int stops = 0;            // stops where it opened the door

    void Start() override;
    void Update() override;

private:
    game::TriggerCheckSpeed* StopAhead(float& metres, bool& terminal) const;
    eng::Routine Serve();
    eng::Routine EndTrip();

    std::vector<eng::Ref<game::HalteBehaviour>> halte_;
    eng::Ref<game::TriggerCheckSpeed> approaching_, lastServed_;
    bool atTerminal_ = false;
    bool serving_ = false;
};

}  // namespace scenes
