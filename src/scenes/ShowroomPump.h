#pragma once
// The Showroom's fuel pump, to try a refill quickly: a station from the art
// kit on the east side of the lot, its canopy over the lane the built-in
// driver takes southwards, and the pump's zone on that lane.
namespace scenes {

void AddShowroomPump();

}  // namespace scenes
