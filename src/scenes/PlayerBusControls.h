#pragma once
// The player bus's controls as a driving scene wires them: the lamps, beams,
// indicators, wipers, strobe, mirror view and traffic switch handed to the bus
// state, the indicator and strobe animations, and the keys (and gamepad, via
// the controls file) that press its buttons.
namespace eng {
class GameObject;
}

namespace game {
class BusElementAssistant;
}

namespace scenes {

// `bus` carries the coach model and its headlight projectors under "Lights".
void WireBusControls(eng::GameObject& bus, game::BusElementAssistant& state);

}  // namespace scenes
