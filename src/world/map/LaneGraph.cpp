/*
 * Builds a directed graph of lane points from a map's resolved roads and junctions. Each road is
 * cut at its junctions, and each cut yields one run of points per direction and lane, shifted
 * sideways from the centre line. A second pass joins the end of each run to the runs leaving the
 * same node; it must wait for the full set, since a run may lead into a road later in the list.
 */
#include "world/map/LaneGraph.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "world/map/CityMap.h"
#include "world/map/MapReader.h"

namespace game::map {

namespace {

struct RoadCut {
    int32_t fromNode, toNode;
    float fromAlong, toAlong;  // metres along the road, already kept clear of the junctions
};

// A road's stretches between the nodes where it meets other roads (or ends).
std::vector<RoadCut> CutsOf(const CityMap& map, const MapRoad& road, const std::map<std::string, int32_t>& nodeIndex,
                            const std::map<std::string, float>& junctionRadius) {
    std::vector<RoadCut> cuts;
    int32_t from = 0;
    for (size_t k = 1; k < road.nodes.size(); ++k) {
        const bool last = k + 1 == road.nodes.size();
        // A node that is no junction only shapes the road, so the cut runs on through it: nodes A,
        // B, C, D with a junction at C give A to C and C to D.
        if (!last && !junctionRadius.count(road.nodes[k])) continue;
        auto clearance = [&](const std::string& node) {
            auto it = junctionRadius.find(node);
            return it == junctionRadius.end() ? 0.0f : it->second;
        };
        const std::string& a = road.nodes[static_cast<size_t>(from)];
        const std::string& b = road.nodes[k];
        // Measured by place in the node list, not by id, so a road passing one node twice keeps
        // its visits apart.
        const float da = MapReader::DistanceToPoint(road, road.nodePointIndex[static_cast<size_t>(from)]);
        const float db = MapReader::DistanceToPoint(road, road.nodePointIndex[k]);
        // Junctions closer than their radii together put the start beyond the end: 6 m apart with
        // radii of 5 m gives 5 to 1.
        cuts.push_back({nodeIndex.at(a), nodeIndex.at(b), da + clearance(a), db - clearance(b)});
        from = static_cast<int32_t>(k);
    }
    (void)map;
    return cuts;
}

// Metres left of travel from the centre line. On a 7 m road, a two-way road's single lane sits at
// 1.75; two one-way lanes sit at 1.75 and -1.75.
float LaneOffset(const MapRoad& road, int32_t lane) {
    if (road.oneWay) {
        const float laneWidth = road.width / static_cast<float>(road.lanesPerDirection);
        return road.width * 0.5f - (static_cast<float>(lane) + 0.5f) * laneWidth;
    }
    const float laneWidth = road.width / static_cast<float>(2 * road.lanesPerDirection);
    return (static_cast<float>(lane) + 0.5f) * laneWidth;
}

}  // namespace

LaneGraph LaneGraph::Build(const CityMap& map) {
    LaneGraph g;
    std::map<std::string, int32_t> nodeIndex;
    for (size_t i = 0; i < map.nodes.size(); ++i) nodeIndex[map.nodes[i].id] = static_cast<int32_t>(i);
    std::map<std::string, float> junctionRadius;
    for (const MapJunction& j : map.junctions) junctionRadius[j.node] = j.radius;

    for (size_t ri = 0; ri < map.roads.size(); ++ri) {
        const MapRoad& road = map.roads[ri];
        if (road.points.size() < 2) continue;
        for (const RoadCut& cut : CutsOf(map, road, nodeIndex, junctionRadius)) {
            for (int direction = 0; direction < (road.oneWay ? 1 : 2); ++direction) {
                const bool forward = direction == 0;
                for (int32_t lane = 0; lane < road.lanesPerDirection; ++lane) {
                    LanePiece piece;
                    piece.road = static_cast<int32_t>(ri);
                    piece.forward = forward;
                    piece.lane = lane;
                    piece.fromNode = forward ? cut.fromNode : cut.toNode;
                    piece.toNode = forward ? cut.toNode : cut.fromNode;
                    const float span = cut.toAlong - cut.fromAlong;
                    // Rounding up keeps neighbours at most kPointSpacing apart along the road: 2.5
                    // spacings make 3 steps and 4 points.
                    const int steps = span > 0.0f ? std::max(1, static_cast<int>(std::ceil(span / kPointSpacing))) : 0;
                    for (int s = 0; s <= steps; ++s) {
                        // With no span left, one point in the middle keeps the piece linkable: a
                        // cut from 5 to 1 puts it at 3.
                        const float t = steps ? static_cast<float>(s) / static_cast<float>(steps) : 0.5f;
                        const float along = forward ? cut.fromAlong + span * t : cut.toAlong - span * t;
                        eng::Vector3 dir;
                        const eng::Vector3 centre = MapReader::PointAlong(road, along, &dir);
                        // Flipping the direction flips left too, so the same positive offset puts
                        // opposing lanes on opposite sides.
                        if (!forward) dir = -dir;
                        const eng::Vector3 left{-dir.z, 0.0f, dir.x};
                        piece.points.push_back(static_cast<int32_t>(g.points.size()));
                        g.points.push_back({centre + left * LaneOffset(road, lane), {}, static_cast<int32_t>(ri)});
                        if (steps == 0) break;
                    }
                    for (size_t k = 1; k < piece.points.size(); ++k)
                        g.points[static_cast<size_t>(piece.points[k - 1])].next.push_back(piece.points[k]);
                    g.pieces.push_back(std::move(piece));
                }
            }
        }
    }

    // Successors across each node: every piece leaving it, but not straight
    // back up the road it came down, unless nothing else leaves.
    std::multimap<int32_t, size_t> leaving;
    for (size_t p = 0; p < g.pieces.size(); ++p) leaving.emplace(g.pieces[p].fromNode, p);
    for (const LanePiece& in : g.pieces) {
        std::vector<size_t> exits, turnBack;
        auto [first, last] = leaving.equal_range(in.toNode);
        for (auto it = first; it != last; ++it) {
            const LanePiece& out = g.pieces[it->second];
            // Checking the far node as well leaves other stretches of a road that crosses itself
            // as ordinary exits.
            const bool back = out.road == in.road && out.forward != in.forward && out.toNode == in.fromNode;
            (back ? turnBack : exits).push_back(it->second);
        }
        if (exits.empty()) exits = turnBack;
        LanePoint& end = g.points[static_cast<size_t>(in.points.back())];
        for (size_t e : exits) {
            const LanePiece& out = g.pieces[e];
            const int32_t lanes = map.roads[static_cast<size_t>(out.road)].lanesPerDirection;
            // The lane number carries over, capped at the next road's last lane: lane 2 entering a
            // road with two per direction takes lane 1.
            if (out.lane != std::min(in.lane, lanes - 1)) continue;
            end.next.push_back(out.points.front());
        }
    }
    return g;
}

}  // namespace game::map
