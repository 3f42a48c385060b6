#pragma once
// Scene objects with a game::Waypoint each, made from a graph of points
// (lanes or walking paths) a batch at a time, then wired: each point's
// `nextTargets` are the waypoints of its successors.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace eng { class GameObject; }
namespace game { class Waypoint; }

namespace game::map {

struct WaypointSpec {
    eng::Vector3 position;
    const std::vector<int32_t>* next;  // indices into the same list
};

class WaypointObjects {
public:
    static constexpr size_t kBatch = 400;

    // Every object is made under `root` and named `pointName`.
    WaypointObjects(std::vector<WaypointSpec> points, eng::GameObject& root, std::string pointName);

    // Makes the next batch (the last call wires them); false once all are made and wired.
    bool BuildNext();
    float progress() const;
    const std::vector<Waypoint*>& made() const { return made_; }

private:
    std::vector<WaypointSpec> points_;
    eng::GameObject& root_;
    std::string pointName_;
    std::vector<Waypoint*> made_;
    bool wired_ = false;
};

}  // namespace game::map
