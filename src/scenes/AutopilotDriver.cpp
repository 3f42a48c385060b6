#include "scenes/AutopilotDriver.h"

#include <algorithm>
#include <cmath>

#include "core/BusElementAssistant.h"
#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/BrakeZone.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WaypointsContainer.h"
#include "scenes/CityScene.h"
#include "scenes/TripPlanner.h"

namespace scenes {

void AutopilotDriver::OnEnable() {
    CarAI::OnEnable();
    TripPlanner::OnPlanned.Add(this, &AutopilotDriver::Follow);
    // Back from a stop it drives on where it was, unless a new trip was planned meanwhile.
    if (TripPlanner::Instance && TripPlanner::Instance->planned != followed_) Follow();
}

void AutopilotDriver::OnDisable() {
    TripPlanner::OnPlanned.Remove(this, &AutopilotDriver::Follow);
}

// Drives the planned way from its first point, on lane objects of the city.
void AutopilotDriver::Follow() {
    const TripPlanner* plan = TripPlanner::Instance.get();
    eng::GameObject* city = eng::GameObject::Find(kCityRootName);
    eng::Transform* lanes = city ? city->transform().Find("Lanes") : nullptr;
    if (!plan || plan->way.empty() || !lanes) return;
    if (!way_) way_ = gameObject().AddComponent<eng::WaypointsContainer>();
    way_->waypoints.clear();
    for (int32_t i : plan->way)
        if (i >= 0 && i < lanes->childCount()) way_->waypoints.emplace_back(lanes->GetChild(i)->gameObject());
    if (way_->waypoints.empty()) return;
    followed_ = plan->planned;
    waypointsContainer = *way_;
    lap = 0;
    // The way starts by the bus: it joins at its first point, or the next when that lies behind.
    currentWaypoint = 0;
    const eng::Vector3 to = way_->waypoints.front()->transform().position() - transform().position();
    if (glm::dot(to, transform().forward()) < 0.0f && way_->waypoints.size() > 1) currentWaypoint = 1;
}

void AutopilotDriver::Update() {
    // Round past the end of the way: the trip could not end where it was planned to.
    if (lap > 0 && TripPlanner::Instance) {
        eng::Log("built-in driver: the way ran out before the trip ended; it plans again from here");
        lap = 0;
        TripPlanner::Instance->Plan();
    }
}

void AutopilotDriver::FixedRaycasts() {
    const eng::CarController* car = carController.get();
    const float speed = car ? car->speed : 0.0f;
    const float length = kNoseMetres + kStandstillRayMetres + speed * kRayMetresPerKmh;
    const uint32_t obstacles = eng::LayerMask::GetMask({kObstacleLayer});
    const uint32_t vehicles = eng::LayerMask::GetMask({kVehicleLayer});
    eng::RaycastHit hit;
    const eng::Vector3 origin = RayOrigin(), ahead = RayDirection(0.0f);
    obstacleAhead = (obstacles && Cast(origin, ahead, length, obstacles, false, hit) && Heeds(hit)) ||
                    (vehicles && Cast(origin, ahead, length, vehicles, true, hit));
    const float corner = CornerKmh();
    inBrakeZone = obstacleAhead || inZone_ || (corner > 0.0f && speed > corner);
    maximumSpeedInBrakeZone = obstacleAhead ? 0.0f : inZone_ ? zoneSpeed_ : corner;
    raycasting = false;
    rayInput = 0.0f;
    ignoreWaypointNow = false;
}

// A red light holds the traffic of its own approach: turning across a junction,
// the bus's ray meets the stop volumes of the other roads' lights, which are not
// its own to obey (it would wait there for good).
bool AutopilotDriver::Heeds(const eng::RaycastHit& hit) const {
    if (!hit.collider || hit.collider->gameObject().tag != kTrafficLampTag) return true;
    const eng::Vector3 theirs = hit.collider->transform().forward(), ours = transform().forward();
    return theirs.x * ours.x + theirs.z * ours.z > kOwnLightCosine;
}

float AutopilotDriver::CornerKmh() const {
    if (!waypointsContainer) return 0.0f;
    const auto& points = waypointsContainer->Points();
    const eng::Vector3 nose = transform().forward();
    const eng::Vector3 forward = eng::Normalized(eng::Vector3(nose.x, 0.0f, nose.z));
    // The legs of the way from the point before the one it drives to: the
    // bus's own line to a point beside it would read as a corner.
    const size_t first = size_t(std::max(currentWaypoint - 1, 0));
    if (first >= points.size()) return 0.0f;
    eng::Vector3 from = points[first]->transform().position();
    float metres = 0.0f, sharpest = 0.0f;
    for (size_t i = first + 1; i < points.size() && metres < kCornerLookMetres; ++i) {
        const eng::Vector3 to = points[i]->transform().position();
        eng::Vector3 leg = to - from;
        leg.y = 0.0f;
        const float length = eng::Magnitude(leg);
        metres += length;
        if (length > 0.5f) {
            const float cosine = glm::dot(leg / length, forward);
            sharpest = std::max(sharpest, std::acos(eng::Clamp(cosine, -1.0f, 1.0f)) * eng::Rad2Deg);
        }
        from = to;
    }
    if (sharpest > kSharpCornerDegrees) return kSharpCornerKmh;
    if (sharpest > kBendDegrees) return kBendKmh;
    return 0.0f;
}

void AutopilotDriver::OnTriggerEnter(eng::Collider& other) {
    CarAI::OnTriggerEnter(other);
    if (const auto* zone = other.gameObject().GetComponent<eng::BrakeZone>()) {
        inZone_ = true;
        zoneSpeed_ = zone->targetSpeed;
    }
}

void AutopilotDriver::OnTriggerExit(eng::Collider& other) {
    CarAI::OnTriggerExit(other);
    if (other.gameObject().GetComponent<eng::BrakeZone>()) {
        inZone_ = false;
        zoneSpeed_ = 0.0f;
    }
}

}  // namespace scenes
