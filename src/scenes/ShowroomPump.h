#pragma once
// The Showroom's fuel pump, to try a refill quickly: a station from the art
// kit ahead of the bus's start, its canopy over the lane up the lot's middle
// (the built-in driver's way north), and the pump's zone on that lane. With
// --autopilot the built-in driver of `bus` fills up there.
namespace eng {
class GameObject;
}

namespace scenes {

void AddShowroomPump(eng::GameObject& bus);

}  // namespace scenes
