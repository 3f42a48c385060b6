/*
 * Builds the walking graph in three passes over one growing list of points, linked by their
 * indices in it. Roads give a sampled line of points on either side, junctions then join the line
 * ends near them, and last come the waiting places, each tied to a pavement point. The order
 * matters: crossings need the collected ends, and waiting places need the finished pavements.
 */
#include "world/map/WalkingPaths.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "nlohmann/json.hpp"
#include "world/map/CityMap.h"
#include "world/map/FeatureKinds.h"
#include "world/map/MapReader.h"

namespace game::map {

namespace {

constexpr float kCrossingReach = 2.5f;  // pavement ends within this many junction radii are joined by a crossing

void Link(WalkingPaths& w, int32_t a, int32_t b) {
    w.points[static_cast<size_t>(a)].next.push_back(b);
    w.points[static_cast<size_t>(b)].next.push_back(a);
}

// Looks only at the first `pavementPoints` entries, so waiting places added behind them are never
// chosen. Gives -1 when there are none, and the lower index on a tie.
int32_t Nearest(const WalkingPaths& w, const eng::Vector3& at, size_t pavementPoints) {
    int32_t best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t i = 0; i < pavementPoints; ++i) {
        const float d = eng::Distance(w.points[i].position, at);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int32_t>(i);
        }
    }
    return best;
}

}  // namespace

WalkingPaths WalkingPaths::Build(const CityMap& map) {
    WalkingPaths w;
    std::map<std::string, float> junctionRadius;
    for (const MapJunction& j : map.junctions) junctionRadius[j.node] = j.radius;
    std::vector<int32_t> ends;  // first and last points of each pavement
    for (const MapRoad& road : map.roads) {
        if (road.points.size() < 2) continue;
        auto clearance = [&](const std::string& node) {
            auto it = junctionRadius.find(node);
            return it == junctionRadius.end() ? 0.0f : it->second;
        };
        // Pavements stop at the junction's radius, or run to the road's end where there is no
        // junction. A 100 m road with radii 6 and 8 gets them from 6 to 92; if the radii cover the
        // whole road, it gets none.
        const float from = clearance(road.nodes.front());
        const float to = MapReader::Length(road) - clearance(road.nodes.back());
        if (to <= from) continue;
        // Rounding up keeps the spacing at or under kPointSpacing: 50 m gives 3 steps of about
        // 16.7 m.
        const int steps = std::max(1, static_cast<int>(std::ceil((to - from) / kPointSpacing)));
        for (float side : {1.0f, -1.0f}) {
            const int32_t first = static_cast<int32_t>(w.points.size());
            for (int s = 0; s <= steps; ++s) {
                eng::Vector3 dir;
                const eng::Vector3 c = MapReader::PointAlong(road, from + (to - from) * static_cast<float>(s) / steps, &dir);
                const eng::Vector3 left{-dir.z, 0.0f, dir.x};
                w.points.push_back({c + left * side * (road.width * 0.5f + kPavementOffset), {}, ""});
                if (s > 0) Link(w, static_cast<int32_t>(w.points.size()) - 2, static_cast<int32_t>(w.points.size()) - 1);
            }
            ends.push_back(first);
            ends.push_back(static_cast<int32_t>(w.points.size()) - 1);
        }
    }
    // Crossings: pavement ends that meet round a junction.
    for (const MapJunction& j : map.junctions) {
        // Ends are picked by distance alone, whichever road they belong to, and every pair is
        // linked. The limit is 2.5 radii plus 4 m, so 19 m for a radius of 6.
        std::vector<int32_t> near;
        for (int32_t e : ends)
            if (eng::Distance(w.points[static_cast<size_t>(e)].position, j.position) < j.radius * kCrossingReach + 4.0f)
                near.push_back(e);
        for (size_t a = 0; a < near.size(); ++a)
            for (size_t b = a + 1; b < near.size(); ++b) Link(w, near[a], near[b]);
    }
    const size_t pavementPoints = w.points.size();
    // Waiting places: a row along the kerb at each stop, joined to the pavement.
    for (const MapFeature& f : map.features) {
        if (f.kind != "busStop" && f.kind != "terminal") continue;
        const FeatureKind* kind = FeatureKinds::Find(f.kind);
        int spots = 1;
        if (f.kind == "busStop") {
            const nlohmann::json v = FeatureKinds::Value(*kind, f.data, "spots");
            spots = v.is_number_integer() ? std::clamp(v.get<int>(), 1, 32) : 1;
        }
        const float h = f.headingDegrees * eng::Deg2Rad;
        const eng::Vector3 along{std::sin(h), 0.0f, std::cos(h)};
        eng::Vector3 base = f.position;
        if (f.kind == "terminal") {
            const nlohmann::json g = FeatureKinds::Value(*kind, f.data, "gathering");
            // `gathering` is an offset in the terminal's own frame, in the order right, up,
            // forward, so it turns with the heading.
            const eng::Vector3 right{along.z, 0.0f, -along.x};
            if (g.is_array() && g.size() == 3)
                base += right * g[0].get<float>() + eng::Vec::up * g[1].get<float>() + along * g[2].get<float>();
        }
        // Chosen once from the middle of the row, so all spots of a stop hang on the same pavement
        // point. With no pavement at all the spots are still made, but unlinked.
        const int32_t pavement = pavementPoints ? Nearest(w, base, pavementPoints) : -1;
        for (int s = 0; s < spots; ++s) {
            // Centres the row on its base: three spots shift by -1.2, 0 and 1.2 m, a single one by
            // 0.
            const float shift = (static_cast<float>(s) - 0.5f * static_cast<float>(spots - 1)) * kSpotSpacing;
            w.points.push_back({base + along * shift, {}, f.id});
            if (pavement >= 0) Link(w, pavement, static_cast<int32_t>(w.points.size()) - 1);
        }
    }
    return w;
}

}  // namespace game::map
