/*
 * Turns a graph of points into scene objects over repeated BuildNext calls, so the work can be
 * spread out. Objects come first and links last, because a point may lead to one with a higher
 * index. The successor lists are held by pointer, so they must live until the wiring call.
 */
#include "world/map/WaypointObjects.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "traffic/Waypoint.h"

namespace game::map {

WaypointObjects::WaypointObjects(std::vector<WaypointSpec> points, eng::GameObject& root, std::string pointName)
    : points_(std::move(points)), root_(root), pointName_(std::move(pointName)) {
    made_.reserve(points_.size());
}

bool WaypointObjects::BuildNext() {
    if (made_.size() < points_.size()) {
        const size_t end = std::min(points_.size(), made_.size() + kBatch);
        for (size_t i = made_.size(); i < end; ++i) {
            eng::GameObject& o = eng::GameObject::Create(pointName_, &root_.transform());
            o.transform().SetPosition(points_[i].position);
            made_.push_back(&o.AddComponent<Waypoint>());
        }
        // True even after the last batch: 1000 points take three calls that make objects and a
        // fourth that wires them.
        return true;
    }
    if (wired_) return false;
    for (size_t i = 0; i < points_.size(); ++i) {
        Waypoint& w = *made_[i];
        for (int32_t n : *points_[i].next)
            if (n >= 0 && static_cast<size_t>(n) < made_.size()) w.nextTargets.emplace_back(*made_[static_cast<size_t>(n)]);
        // Lanes face their successor, so a car set on one knows which way to go.
        if (!w.nextTargets.empty() && w.nextTargets.front()) {
            const eng::Vector3 to = w.nextTargets.front()->transform().position() - points_[i].position;
            if (to.x * to.x + to.z * to.z > 0.0f)
                w.transform().SetEulerAngles({0.0f, std::atan2(to.x, to.z) * eng::Rad2Deg, 0.0f});
        }
    }
    wired_ = true;
    return false;
}

float WaypointObjects::progress() const {
    if (points_.empty()) return wired_ ? 1.0f : 0.0f;
    // Stays at or below 0.95 until wired: 400 of 1000 made gives 0.38.
    return wired_ ? 1.0f : 0.95f * static_cast<float>(made_.size()) / static_cast<float>(points_.size());
}

}  // namespace game::map
