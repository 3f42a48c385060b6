/*
 * Turns the map's roads and junctions into centre lines, junction arms and the spans between
 * junctions, then answers distance questions about them. The constructor works in three passes
 * whose order matters: shapes and the segment index first, then junction cuts and arms, which read
 * the shapes, then the spans left between the cuts. The queries never walk whole roads; they look
 * up ground cells through Near and measure to the segments listed there.
 */
#include "world/city/RoadLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Log.h"
#include "world/city/Polyline.h"

namespace game::city {

using eng::Vector2;
using eng::Vector3;

namespace {

constexpr float kCell = 32.0f;          // metres: ground cells of the clearance index
constexpr float kMinRoadLength = 0.5f;  // shorter roads draw nothing
constexpr float kSamePoint = 0.01f;     // points closer than this are one
constexpr float kRaised = 2.0f;         // a stretch this high has room under it

// Floors rather than truncates, so -1 m falls in cell -1 instead of sharing cell 0 with +1 m.
int64_t CellOf(float v) { return int64_t(std::floor(v / kCell)); }
// The casts through uint32_t keep a negative z from spreading its sign bits over the half that
// holds x.
uint64_t Key(int64_t x, int64_t z) { return (uint64_t(uint32_t(int32_t(x))) << 32) | uint32_t(int32_t(z)); }

}  // namespace

float RoadLayout::PavementWidth(map::RoadKind kind) {
    switch (kind) {
    case map::RoadKind::Arterial: return 3.5f;
    case map::RoadKind::Street: return 2.5f;
    case map::RoadKind::Toll: return 1.0f;
    case map::RoadKind::Alley: return 0.0f;
    }
    return 0.0f;
}

RoadLayout::RoadLayout(const map::CityMap& map) {
    shapes_.resize(map.roads.size());
    for (size_t r = 0; r < map.roads.size(); ++r) {
        const map::MapRoad& road = map.roads[r];
        RoadShape& shape = shapes_[r];
        // Each point is compared with the last one kept, so a run of points bunched within 1 cm
        // collapses onto its first.
        for (const Vector3& p : road.points)
            if (shape.points.empty() || glm::length(p - shape.points.back()) > kSamePoint) shape.points.push_back(p);
        shape.along = AlongLengths(shape.points);
        shape.halfWidth = std::max(road.width, 1.0f) * 0.5f;
        shape.pavement = PavementWidth(road.kind);
        // The point count is tested first because along.back() needs a line that is not empty.
        shape.usable = shape.points.size() >= 2 && shape.along.back() >= kMinRoadLength;
        if (!shape.usable) {
            eng::Log("CityGeometry: road \"" + road.id + "\" at " + road.jsonPath +
                     " has no length to draw (fewer than two distinct points); it is left out of the city's ground");
            // The unusable shape keeps its slot, so a map road number still indexes shapes_
            // directly.
            continue;
        }
        for (size_t i = 0; i + 1 < shape.points.size(); ++i) {
            // The lower end decides: a ramp segment from 0 m to 7 m still counts as ground level.
            const bool raised = std::min(shape.points[i].y, shape.points[i + 1].y) > kRaised;
            IndexSegment({Ground(shape.points[i]), Ground(shape.points[i + 1]), shape.halfWidth + shape.pavement,
                          shape.halfWidth, int32_t(r), raised});
        }
    }

    // Each junction cuts its radius out of every road through it.
    std::vector<std::vector<std::pair<float, float>>> cuts(map.roads.size());
    arms_.resize(map.junctions.size());
    for (size_t j = 0; j < map.junctions.size(); ++j) {
        const map::MapJunction& junction = map.junctions[j];
        const Vector2 node = Ground(junction.position);
        const float radius = JunctionRadius(map, j);
        for (int32_t r : junction.roads) {
            if (r < 0 || size_t(r) >= shapes_.size() || !shapes_[size_t(r)].usable) continue;
            const RoadShape& shape = shapes_[size_t(r)];
            // Every point of the road at the node (a loop passes it twice).
            for (size_t i = 0; i < shape.points.size(); ++i) {
                // The tolerance is 0.1 m, wider than the merging distance, so a node whose own
                // point was merged into a neighbour still finds the road.
                if (glm::length(Ground(shape.points[i]) - node) > kSamePoint * 10.0f) continue;
                const float at = shape.along[i];
                // A cut may reach below zero or past the road's end; the span pass below copes
                // with both.
                cuts[size_t(r)].emplace_back(at - radius, at + radius);
                for (float side : {-1.0f, 1.0f}) {
                    const float endAt = at + side * radius;
                    // A road ending at the node gets one arm and a road passing through gets two.
                    // With radius 7 at distance 0, the side at -7 is skipped.
                    if (endAt < 0.0f || endAt > shape.along.back()) continue;
                    JunctionArm arm;
                    arm.road = r;
                    arm.end = PointAt(shape.points, shape.along, endAt);
                    const Vector2 d = Ground(arm.end) - node;
                    const float len = glm::length(d);
                    if (len < 1e-4f) continue;
                    arm.direction = d / len;
                    // The end is set exactly one radius from the node, even where the road bends
                    // inside the junction; only its height comes from the centre line.
                    arm.end = Vector3(node.x, arm.end.y, node.y) + Vector3(arm.direction.x, 0.0f, arm.direction.y) * radius;
                    arm.halfWidth = shape.halfWidth;
                    arm.pavement = shape.pavement;
                    arm.angle = std::atan2(arm.direction.y, arm.direction.x);
                    arms_[j].push_back(arm);
                }
            }
        }
        std::sort(arms_[j].begin(), arms_[j].end(),
                  [](const JunctionArm& a, const JunctionArm& b) { return a.angle < b.angle; });
    }

    for (size_t r = 0; r < shapes_.size(); ++r) {
        if (!shapes_[r].usable) continue;
        auto& c = cuts[r];
        std::sort(c.begin(), c.end());
        float from = 0.0f;
        const float length = shapes_[r].along.back();
        // On a 100 m road with cuts (-7, 7) and (93, 107), the first cut only moves `from` to 7,
        // the second yields the span 7 to 93, and nothing is left for the tail.
        for (const auto& [lo, hi] : c) {
            if (lo > from + kMinRoadLength) spans_.push_back({int32_t(r), from, std::min(lo, length)});
            // The maximum stops a short cut lying inside a longer one from moving `from`
            // backwards.
            from = std::max(from, hi);
        }
        if (length > from + kMinRoadLength) spans_.push_back({int32_t(r), from, length});
    }
}

// Reads shapes_, so the shapes must be filled first. Roads that are out of range or unusable do
// not widen the result, which is never below 1 m.
float RoadLayout::JunctionRadius(const map::CityMap& map, size_t junction) const {
    const map::MapJunction& j = map.junctions[junction];
    float radius = std::max(j.radius, 1.0f);
    for (int32_t r : j.roads)
        if (r >= 0 && size_t(r) < shapes_.size() && shapes_[size_t(r)].usable)
            radius = std::max(radius, shapes_[size_t(r)].halfWidth);
    return radius;
}

// Lists the segment in each cell its bounding box touches once grown by `reach`. From (10, 10) to
// (40, 10) with reach 6, x runs 4 to 46 and z 4 to 16, giving cells (0, 0) and (1, 0).
void RoadLayout::IndexSegment(const Segment& s) {
    const auto id = int32_t(segments_.size());
    segments_.push_back(s);
    const float m = s.reach;
    for (int64_t x = CellOf(std::min(s.a.x, s.b.x) - m); x <= CellOf(std::max(s.a.x, s.b.x) + m); ++x)
        for (int64_t z = CellOf(std::min(s.a.y, s.b.y) - m); z <= CellOf(std::max(s.a.y, s.b.y) + m); ++z)
            cells_[Key(x, z)].push_back(id);
}

// A segment listed in several cells is visited once for each, so visitors must give the same
// result on repeats, as a minimum or a flag does.
template <typename Visit>
void RoadLayout::Near(Vector2 p, float far, Visit visit) const {
    for (int64_t x = CellOf(p.x - far); x <= CellOf(p.x + far); ++x)
        for (int64_t z = CellOf(p.y - far); z <= CellOf(p.y + far); ++z) {
            auto it = cells_.find(Key(x, z));
            if (it == cells_.end()) continue;
            for (int32_t id : it->second) visit(segments_[size_t(id)]);
        }
}

float RoadLayout::Clearance(Vector2 p, float far) const {
    float best = far;
    // Segments are listed in every cell their pavement reaches, so cells within `far` are enough.
    Near(p, std::min(far, kCell), [&](const Segment& s) { best = std::min(best, SegmentDistance(p, s.a, s.b) - s.reach); });
    return best;
}

// Measures against the asphalt's half width, not `reach`, so standing on a pavement counts only
// within `margin` of the kerb.
bool RoadLayout::OnGroundRoad(Vector2 p, int32_t except, float margin) const {
    bool on = false;
    Near(p, margin, [&](const Segment& s) {
        if (s.road != except && !s.raised && SegmentDistance(p, s.a, s.b) < s.halfWidth + margin) on = true;
    });
    return on;
}

// Raised roads count here too. The comparison is strict, so a road exactly `far` away is not found
// and a tie keeps the first one visited.
int32_t RoadLayout::NearestRoad(Vector2 p, float far) const {
    float best = far;
    int32_t road = -1;
    Near(p, far, [&](const Segment& s) {
        const float d = SegmentDistance(p, s.a, s.b);
        if (d < best) {
            best = d;
            road = s.road;
        }
    });
    return road;
}

}  // namespace game::city
