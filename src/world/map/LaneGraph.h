#pragma once
// The lanes traffic drives, as a directed graph of points: each road carries
// its lanes per direction (traffic keeps left, so a direction's lanes lie on
// the left of the centre line), cut into pieces between junctions; the last
// point of a piece leads to the first points of the pieces leaving that
// junction, so successors cross junctions. A dead-end street turns round at
// its end; a one-way road that ends where nothing leaves is a dead end.
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace game::map {

struct CityMap;

struct LanePoint {
    eng::Vector3 position;
    std::vector<int32_t> next;  // indices into LaneGraph::points
    int32_t road = -1;          // index into CityMap::roads
};

struct LanePiece {
    int32_t road = -1;
    bool forward = true;          // along the road's node order
    int32_t lane = 0;             // 0 next to the centre line
    int32_t fromNode = -1;        // node indices into CityMap::nodes
    int32_t toNode = -1;
    std::vector<int32_t> points;  // indices into LaneGraph::points, in driving order
};

class LaneGraph {
public:
    // Metres between points of a lane at most.
    static constexpr float kPointSpacing = 15.0f;

    static LaneGraph Build(const CityMap& map);

    std::vector<LanePoint> points;
    std::vector<LanePiece> pieces;
};

}  // namespace game::map
