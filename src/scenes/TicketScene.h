#pragma once
// What the player's bus carries for the police: the small sensor tagged
// "TrafficLamp" at its nose that the ticket detectors at traffic lights watch,
// and the ticket scene (the officer and his cones), hidden until a ticket
// places it beside the driver's window.
namespace eng {
class GameObject;
}
namespace game {
class BusElementAssistant;
}

namespace scenes {

void AddTicketParts(eng::GameObject& bus, game::BusElementAssistant& state);

}  // namespace scenes
