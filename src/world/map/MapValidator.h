#pragma once
// The checks a map must pass beyond its shape, on a read map: features off
// the end of their road, dead ends of the lane graph, solid features standing
// in each other, and terminals whose location code no start point carries.
#include "world/map/CityMap.h"
#include "world/map/LaneGraph.h"
#include "world/map/MapProblem.h"

namespace game::map {

class MapValidator {
public:
    static MapProblems Validate(const CityMap& map, const LaneGraph& lanes);
};

}  // namespace game::map
