#pragma once
// The driving screen's pictures, drawn in code once per run: white shapes on
// a clear ground (widgets tint them), anti-aliased by sampling each pixel on
// a grid. Faces are the buttons' grounds; icons sit on them.
#include <memory>

namespace eng {
struct Sprite;
}

namespace game {

enum class HudIcon {
    RoundFace,     // a disc: round buttons
    SquareFace,    // a rounded square: the driving buttons
    Ring,          // the speedometer's dial
    GasPedal,      // a tall ribbed pedal
    BrakePedal,    // a wide ribbed pedal
    SteerLeft,     // a curved arrow to the left
    SteerRight,
    SteeringWheel,
    GearLever,     // a lever with a knob: the drive-direction indicator
    PowerOn,       // the power symbol: press to start
    PowerOff,      // the power symbol in a filled disc: press to stop
    DoorClosed,    // a coach door, shut
    DoorOpen,      // the door folded back, an arrow out
    Horn,
    Telolet,       // a musical note
    Lights,        // a headlamp throwing beams
    IndicatorLeft,
    IndicatorRight,
    Hazard,        // a warning triangle
    Wiper,
    Strobe,        // a flash burst
    Camera,
    Pause,
    Eye,           // the transparency step
    Dashboard,     // a small gauge: slides the dashboard
    Fuel,          // a fuel pump
    Person,        // the passenger counter
    Close,         // a cross
    Count
};

class HudIcons {
public:
    // The picture, made the first time it is asked for and shared after.
    static std::shared_ptr<eng::Sprite> Get(HudIcon icon);
};

}  // namespace game
