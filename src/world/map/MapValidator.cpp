/*
 * Checks a read map and its lane graph for problems that show only when their parts are compared
 * with each other. Validate runs four independent checks in a fixed order, and each appends to one
 * list, so a single run reports everything and an empty list means the map passed. The map must be
 * resolved beforehand, since the checks use sampled centre lines, world positions and indices.
 */
#include "world/map/MapValidator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "world/map/FeatureKinds.h"
#include "world/map/MapReader.h"

namespace game::map {

namespace {

std::string Metres(float m) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f m", static_cast<double>(m));
    return text;
}

const MapRoad* RoadNamed(const CityMap& map, const std::string& id) {
    for (const MapRoad& r : map.roads)
        if (r.id == id) return &r;
    return nullptr;
}

void CheckAlongRoads(const CityMap& map, MapProblems& out) {
    for (const MapFeature& f : map.features) {
        if (f.road.empty()) continue;
        const MapRoad* road = RoadNamed(map, f.road);
        // A name that matches no road is passed over here, because reading the map already reports
        // dangling names.
        if (!road) continue;
        const float length = MapReader::Length(*road);
        // Both ends count as on the road: with a length of 100 m, 0 and 100 pass and 100.5 is
        // reported.
        if (f.along < 0.0f || f.along > length)
            out.push_back({f.jsonPath + "/along", "off its road: " + Metres(f.along) + " along road \"" + road->id +
                                                      "\", which is " + Metres(length) + " long"});
    }
}

void CheckDeadEnds(const CityMap& map, const LaneGraph& lanes, MapProblems& out) {
    std::set<std::pair<int32_t, int32_t>> said;  // (road, node): one line per stuck road end
    for (const LanePiece& piece : lanes.pieces) {
        if (!lanes.points[static_cast<size_t>(piece.points.back())].next.empty()) continue;
        // insert gives false for a pair already there, so two lanes stuck at the same end make one
        // line, while a road stuck at both ends still gets two.
        if (!said.insert({piece.road, piece.toNode}).second) continue;
        const MapRoad& road = map.roads[static_cast<size_t>(piece.road)];
        out.push_back({road.jsonPath, "lane graph dead end: the lanes of road \"" + road.id + "\" end at node \"" +
                                          map.nodes[static_cast<size_t>(piece.toNode)].id + "\" with no lane leading on"});
    }
}

void CheckOverlaps(const CityMap& map, MapProblems& out) {
    struct Solid {
        const MapFeature* feature;
        float radius;
    };
    std::vector<Solid> solids;
    for (const MapFeature& f : map.features) {
        const FeatureKind* kind = FeatureKinds::Find(f.kind);
        if (kind && kind->shape == FeatureShape::Solid) solids.push_back({&f, kind->footprintRadius});
    }
    // Sorted by x, each pair is looked at only while their x can still be close.
    std::sort(solids.begin(), solids.end(), [](const Solid& a, const Solid& b) { return a.feature->position.x < b.feature->position.x; });
    // The early break below must allow for the widest solid, not just the next one. Take radius 1
    // at x 0, radius 1 at x 3 and radius 5 at x 4, all in line: stopping because 3 > 1 + 1 would
    // miss the third, which does overlap the first.
    float widest = 0.0f;
    for (const Solid& s : solids) widest = std::max(widest, s.radius);
    for (size_t a = 0; a < solids.size(); ++a)
        for (size_t b = a + 1; b < solids.size(); ++b) {
            const MapFeature& fa = *solids[a].feature;
            const MapFeature& fb = *solids[b].feature;
            if (fb.position.x - fa.position.x > solids[a].radius + widest) break;
            const float reach = solids[a].radius + solids[b].radius;
            const eng::Vector3 d = fa.position - fb.position;
            // Circles that just touch pass: radii 1 and 2 standing 3 m apart give 9 >= 9.
            if (std::fabs(d.y) > 3.0f || d.x * d.x + d.z * d.z >= reach * reach) continue;
            // Sorting by x lost the file order, but both references point into map.features, so
            // the higher address is the later entry.
            const MapFeature& later = &fa > &fb ? fa : fb;  // in file order, the second one is named
            const MapFeature& earlier = &later == &fa ? fb : fa;
            out.push_back({later.jsonPath, "overlaps " + earlier.kind + " \"" + earlier.id + "\" (" + earlier.jsonPath +
                                               "): they stand " + Metres(std::sqrt(d.x * d.x + d.z * d.z)) +
                                               " apart and need " + Metres(reach)});
        }
}

void CheckTerminalCodes(const CityMap& map, MapProblems& out) {
    // Gathered in a pass of their own, so a terminal may stand before its start point in the file.
    std::set<std::string> locations;
    for (const MapFeature& f : map.features)
        if (f.kind == "startPoint" && f.data.contains("location")) locations.insert(f.data["location"].get<std::string>());
    for (const MapFeature& f : map.features) {
        if (f.kind != "terminal" || !f.data.contains("code")) continue;
        const std::string code = f.data["code"].get<std::string>();
        if (!locations.count(code))
            out.push_back({f.jsonPath + "/data/code", "terminal code \"" + code + "\" matches no start point's location"});
    }
}

}  // namespace

MapProblems MapValidator::Validate(const CityMap& map, const LaneGraph& lanes) {
    MapProblems out;
    CheckAlongRoads(map, out);
    CheckDeadEnds(map, lanes, out);
    CheckOverlaps(map, out);
    CheckTerminalCodes(map, out);
    return out;
}

}  // namespace game::map
