#pragma once
// What the builders need to know about the roads before drawing any: each
// road's usable centre line, the stretches between junctions (trimmed back
// to each junction's paved radius), the arms meeting at every junction, and
// a ground index that says how far a point is from the nearest kerb, so
// buildings and trees keep off the roads and pavements.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"
#include "world/map/CityMap.h"

namespace game::city {

struct RoadShape {
    bool usable = false;                 // false: too short or too few points; skipped
    std::vector<eng::Vector3> points;    // the centre line without repeated points
    std::vector<float> along;
    float halfWidth = 3.5f;
    float pavement = 0.0f;               // pavement width each side at ground level
};

// A stretch of one road between junctions (or its ends), by distance along it.
struct RoadSpan {
    int32_t road = 0;
    float from = 0.0f, to = 0.0f;
};

// A road leaving a junction: its direction away from the node and where its trimmed end lies.
struct JunctionArm {
    int32_t road = 0;
    eng::Vector2 direction{0.0f, 1.0f};
    eng::Vector3 end{0.0f};  // centre of the road's trimmed end
    float halfWidth = 3.5f;
    float pavement = 0.0f;
    float angle = 0.0f;      // of `direction`, radians, for ordering round the node
};

class RoadLayout {
public:
    // Logs and skips roads it cannot draw (fewer than two distinct points).
    explicit RoadLayout(const map::CityMap& map);

    const std::vector<RoadShape>& shapes() const { return shapes_; }
    const std::vector<RoadSpan>& spans() const { return spans_; }
    // Per map junction, its arms ordered anticlockwise seen from above.
    const std::vector<std::vector<JunctionArm>>& arms() const { return arms_; }

    // Ground distance from p to the outer edge of the nearest road's pavement
    // (negative inside it); `far` (at most 32 m) when no pavement is nearer.
    float Clearance(eng::Vector2 p, float far = 4.0f) const;
    // Whether p lies on the asphalt (or within `margin` of it) of a ground-level road other than `except`.
    bool OnGroundRoad(eng::Vector2 p, int32_t except, float margin = 1.0f) const;
    // The road whose centre line is nearest p within `far`, or -1.
    int32_t NearestRoad(eng::Vector2 p, float far = 60.0f) const;

    static float PavementWidth(map::RoadKind kind);
    // The paved radius of a junction: as given, and at least half the widest road meeting there.
    float JunctionRadius(const map::CityMap& map, size_t junction) const;

private:
    struct Segment {
        eng::Vector2 a, b;
        float reach = 0.0f;  // half width plus pavement
        float halfWidth = 0.0f;
        int32_t road = 0;
        bool raised = false;
    };
    void IndexSegment(const Segment& s);
    template <typename Visit> void Near(eng::Vector2 p, float far, Visit visit) const;

    std::vector<RoadShape> shapes_;
    std::vector<RoadSpan> spans_;
    std::vector<std::vector<JunctionArm>> arms_;
    std::vector<Segment> segments_;
    std::unordered_map<uint64_t, std::vector<int32_t>> cells_;  // ground cell -> segments near it
};

}  // namespace game::city
