#pragma once
// The Showroom's fuel pump, to try a refill: a station from the art kit on
// the lot's east side, its canopy over the lane the built-in driver takes
// south, and the pump's zone on that lane. With --autopilot the built-in
// driver of `bus` fills up there when its tank runs low.
namespace eng {
class GameObject;
}

namespace scenes {

void AddShowroomPump(eng::GameObject& bus);

}  // namespace scenes
