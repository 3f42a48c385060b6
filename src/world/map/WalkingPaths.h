#pragma once
// Where passengers walk: a path along each pavement of every road (both ways,
// so a figure can turn back), crossings joining the pavements' ends at each
// junction, and at every bus stop and terminal the places people wait, joined
// to the pavement beside them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace game::map {

struct CityMap;

struct WalkPoint {
    eng::Vector3 position;
    std::vector<int32_t> next;  // indices into WalkingPaths::points
    std::string feature;        // the bus stop or terminal this is a waiting place of; "" on a pavement
};

class WalkingPaths {
public:
    static constexpr float kPointSpacing = 20.0f;    // metres along a pavement
    static constexpr float kPavementOffset = 1.5f;   // metres beyond the kerb
    static constexpr float kSpotSpacing = 1.2f;      // metres between waiting people

    static WalkingPaths Build(const CityMap& map);

    std::vector<WalkPoint> points;
};

}  // namespace game::map
