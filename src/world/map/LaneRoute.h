#pragma once
// The shortest way along the lanes between two lane points, by length
// driven (Dijkstra over the lane graph, the edges the straight pieces between
// points). Junctions are crossed by the graph's own successors, so a route
// turns only where a lane may turn. Between junctions a route may also move
// to the lane beside it, one point further on (as a driver changes lanes to
// reach the kerb), at a small cost so it stays in its lane unless the
// change leads somewhere. The work buffers are kept between calls:
// planning again allocates nothing once they have grown to the graph's size.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"

namespace game::map {

class LaneGraph;

class LaneRoute {
public:
    static constexpr float kAlongDegrees = 60.0f;  // a lane within this of a heading runs along it
    static constexpr float kLaneChangeMetres = 20.0f;  // what a change of lane costs, beyond the way driven

    explicit LaneRoute(const LaneGraph& lanes);

    // The lane point nearest `at` whose lane runs along `heading` (ignored
    // when zero); -1 when the graph has no such point.
    int32_t Nearest(const eng::Vector3& at, const eng::Vector3& heading) const;
    // The way a lane runs at `point`: towards its first successor (none: zero).
    eng::Vector3 Direction(int32_t point) const;
    // The points from `from` to `to`, both included, into `out`; false (and
    // `out` empty) when `to` cannot be reached from `from`.
    bool Path(int32_t from, int32_t to, std::vector<int32_t>& out);
    // Metres driven along `path`.
    float Length(const std::vector<int32_t>& path) const;

private:
    const LaneGraph& lanes_;
    std::vector<std::vector<int32_t>> beside_;  // per point: the next points of the lanes beside it
    std::vector<float> dist_;
    std::vector<int32_t> prev_;
    std::vector<std::pair<float, int32_t>> heap_;
};

}  // namespace game::map
