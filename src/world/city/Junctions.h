#pragma once
// A junction's paved surface: the disc of its radius widened to meet each
// road's trimmed end square on (the roads stop where it starts, so nothing
// overlaps), and at ground level the pavement corners between neighbouring
// roads, kerbed round the disc.
#include "world/city/ChunkGrid.h"
#include "world/city/RoadLayout.h"
#include "world/map/CityMap.h"

namespace game::city {

void BuildJunction(const map::MapJunction& junction, float radius, const std::vector<JunctionArm>& arms,
                   ChunkGrid& grid);

}  // namespace game::city
