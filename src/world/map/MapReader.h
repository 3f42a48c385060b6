#pragma once
// Reads a map file (data/maps/README.md tells the format) into a CityMap and
// resolves it: curves sampled into centre lines, junctions found from shared
// nodes, every feature given its world position and heading. Problems of
// shape (bad JSON, unknown keys or kinds, wrong types, missing values,
// dangling names) are returned with their JSON paths; what could be read is
// still filled in, so one run reports every problem.
#include <string>
#include <string_view>

#include "world/map/CityMap.h"
#include "world/map/MapProblem.h"

namespace game::map {

class MapReader {
public:
    // Metres between samples of a smooth road's centre line.
    static constexpr float kCurveStep = 5.0f;
    // Metres from a road's kerb to where a feature on its side stands, unless it says.
    static constexpr float kDefaultSideOffset = 2.0f;

    static MapProblems Read(std::string_view text, CityMap& out);
    // The same, from the file's JSON already parsed (a discarded value is not a map).
    static MapProblems ReadJson(const nlohmann::json& root, CityMap& out);
    // The file's text, or a problem saying why it could not be read.
    static bool ReadText(const std::string& path, std::string& text, MapProblems& problems);

    // Length of a resolved road's centre line, metres.
    static float Length(const MapRoad& road);
    // The point `along` metres from the road's start (clamped to its ends) and the direction there.
    static eng::Vector3 PointAlong(const MapRoad& road, float along, eng::Vector3* direction = nullptr);
    // Metres along the road of the point `index` of its centre line.
    static float DistanceToPoint(const MapRoad& road, int32_t index);
};

}  // namespace game::map
