#pragma once
// One stretch of road drawn into the chunks it crosses: the asphalt, its
// painted lines (edge lines, the centre line between directions, lane lines),
// and either raised pavements with kerbs and trees and lamps along them (at
// ground level) or a deck with parapets on pillars (raised roads and ramps).
#include "world/city/ChunkGrid.h"
#include "world/city/RoadLayout.h"
#include "world/map/CityMap.h"

namespace game::city {

// `road` is the map's road number `index` in `layout`.
void BuildRoadStretch(const map::MapRoad& road, int32_t index, const RoadLayout& layout, float from, float to,
                      ChunkGrid& grid);

}  // namespace game::city
