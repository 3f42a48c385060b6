/*
 * Finds routes over a lane graph by point index: the constructor derives the sideways links once,
 * Nearest turns a position into an index, Path joins two indices and Length measures the result. A
 * -1 from Nearest can go straight into Path, which answers false. The graph is held by reference
 * and the links are sized and filled at construction, so it must outlive this object and keep its
 * points unchanged. Path overwrites the member work buffers, so one object cannot run two searches
 * at once.
 */
#include "world/map/LaneRoute.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "world/map/LaneGraph.h"

namespace game::map {

LaneRoute::LaneRoute(const LaneGraph& lanes) : lanes_(lanes), beside_(lanes.points.size()) {
    // Pieces of one road between the same two nodes, the same way, are lanes side by side.
    for (const LanePiece& a : lanes.pieces)
        for (const LanePiece& b : lanes.pieces) {
            if (&a == &b || a.road != b.road || a.forward != b.forward || a.fromNode != b.fromNode ||
                a.toNode != b.toNode || std::abs(a.lane - b.lane) != 1)
                continue;
            // Links run from point k to the neighbour's k + 1, so a change of lane also moves
            // forward. The last point of a piece gets none, which leaves junctions to the graph's
            // own successors.
            for (size_t k = 0; k + 1 < a.points.size() && k + 1 < b.points.size(); ++k)
                beside_[static_cast<size_t>(a.points[k])].push_back(b.points[k + 1]);
        }
}

eng::Vector3 LaneRoute::Direction(int32_t point) const {
    if (point < 0 || point >= static_cast<int32_t>(lanes_.points.size())) return eng::Vec::zero;
    const LanePoint& p = lanes_.points[static_cast<size_t>(point)];
    if (p.next.empty()) return eng::Vec::zero;
    eng::Vector3 d = lanes_.points[static_cast<size_t>(p.next.front())].position - p.position;
    d.y = 0.0f;
    return eng::Magnitude(d) > 0.0f ? eng::Normalized(d) : eng::Vec::zero;
}

int32_t LaneRoute::Nearest(const eng::Vector3& at, const eng::Vector3& heading) const {
    eng::Vector3 flat(heading.x, 0.0f, heading.z);
    const bool anyWay = eng::Magnitude(flat) <= 0.0f;
    if (!anyWay) flat = eng::Normalized(flat);
    const float along = std::cos(kAlongDegrees * eng::Deg2Rad);
    int32_t best = -1;
    float nearest = std::numeric_limits<float>::max();
    for (size_t i = 0; i < lanes_.points.size(); ++i) {
        const LanePoint& p = lanes_.points[i];
        if (p.next.empty()) continue;
        // Both vectors have unit length, so the dot product is the cosine of the angle between
        // them: 60 degrees gives 0.5, and a smaller value means a wider angle.
        if (!anyWay && glm::dot(Direction(static_cast<int32_t>(i)), flat) < along) continue;
        const float d = eng::Distance(p.position, at);
        if (d < nearest) {
            nearest = d;
            best = static_cast<int32_t>(i);
        }
    }
    return best;
}

bool LaneRoute::Path(int32_t from, int32_t to, std::vector<int32_t>& out) {
    out.clear();
    const auto n = static_cast<int32_t>(lanes_.points.size());
    if (from < 0 || to < 0 || from >= n || to >= n) return false;
    dist_.assign(static_cast<size_t>(n), std::numeric_limits<float>::max());
    prev_.assign(static_cast<size_t>(n), -1);
    heap_.clear();
    // The standard heap keeps its largest element in front; comparing with greater puts the
    // shortest distance there instead.
    const auto later = std::greater<std::pair<float, int32_t>>();
    dist_[static_cast<size_t>(from)] = 0.0f;
    heap_.emplace_back(0.0f, from);
    while (!heap_.empty()) {
        std::pop_heap(heap_.begin(), heap_.end(), later);
        const auto [d, at] = heap_.back();
        heap_.pop_back();
        // A point is pushed again whenever a shorter way to it turns up, so older, longer entries
        // are dropped here.
        if (d > dist_[static_cast<size_t>(at)]) continue;
        if (at == to) break;
        const LanePoint& p = lanes_.points[static_cast<size_t>(at)];
        auto reach = [&](int32_t next, float extra) {
            // A neighbour 15 m away costs 15 by a successor but 35 by a change of lane.
            const float via = d + extra + eng::Distance(p.position, lanes_.points[static_cast<size_t>(next)].position);
            if (via >= dist_[static_cast<size_t>(next)]) return;
            dist_[static_cast<size_t>(next)] = via;
            prev_[static_cast<size_t>(next)] = at;
            heap_.emplace_back(via, next);
            std::push_heap(heap_.begin(), heap_.end(), later);
        };
        for (int32_t next : p.next) reach(next, 0.0f);
        for (int32_t next : beside_[static_cast<size_t>(at)]) reach(next, kLaneChangeMetres);
    }
    if (from != to && prev_[static_cast<size_t>(to)] < 0) return false;
    for (int32_t at = to; at >= 0; at = at == from ? -1 : prev_[static_cast<size_t>(at)]) out.push_back(at);
    std::reverse(out.begin(), out.end());
    return true;
}

float LaneRoute::Length(const std::vector<int32_t>& path) const {
    float metres = 0.0f;
    for (size_t i = 1; i < path.size(); ++i)
        metres += eng::Distance(lanes_.points[static_cast<size_t>(path[i - 1])].position,
                                lanes_.points[static_cast<size_t>(path[i])].position);
    return metres;
}

}  // namespace game::map
