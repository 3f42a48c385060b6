#pragma once
// The Showroom's telolet corner: a crowd of children by the lap's far side,
// who chant as the bus comes down it, and a city bus parked on the lot that
// answers a telolet.
namespace scenes {

void AddShowroomTelolet();

}  // namespace scenes
