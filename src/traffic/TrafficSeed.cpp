/*
 * Fills the lanes once the city is ready, then tops up and relocates cars frame by frame. Update
 * gathers the lane points one time, drops cars that are gone or inactive, asks PlaceOne for at
 * most one new car and tries to move at most one stray. Both draw their spot from FreePoint, so
 * they share its pause after a failed search. out_ ties it together: its size decides whether a
 * car is missing, Free measures spacing against it, and CarBack takes recycled cars out.
 */
#include "traffic/TrafficSeed.h"

#include <algorithm>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "traffic/AIWheelDrive.h"
#include "traffic/TrafficCar.h"
#include "traffic/Waypoint.h"
#include "util/ObjectPool.h"

namespace game {

void TrafficSeed::OnEnable() { AIWheelDrive::OnRecycled.Add(this, &TrafficSeed::CarBack); }

void TrafficSeed::OnDisable() { AIWheelDrive::OnRecycled.Remove(this, &TrafficSeed::CarBack); }

bool TrafficSeed::CityReady() const {
    // Looked up afresh at each call, so a city that is not loaded yet simply reads as not ready.
    const eng::Scene* scene = eng::SceneManager::GetSceneByName(city);
    return scene && scene->isLoaded() && !scene->isActivating() && !scene->isBuilding();
}

void TrafficSeed::Update() {
    if (!seeded_) {
        if (!CityReady()) return;
        // Without this object seeded_ stays false, and the next frame looks again.
        eng::GameObject* lanes = eng::GameObject::Find(kLanesName);
        if (!lanes) return;
        for (int i = 0; i < lanes->transform().childCount(); ++i)
            if (auto* w = lanes->transform().GetChild(i)->gameObject().GetComponent<Waypoint>()) lanes_.push_back(w);
        candidates_.reserve(lanes_.size());
        out_.reserve(size_t(std::max(0, cars)));
        seeded_ = true;
        eng::Log("traffic: " + std::to_string(cars) + " cars drive the lanes of " + city + " round the " + gameObject().name);
    }
    // One car a frame, so no frame places many.
    std::erase_if(out_, [](const eng::Ref<AIWheelDrive>& c) { return !c || !c->gameObject().activeInHierarchy(); });
    if (int32_t(out_.size()) < cars) PlaceOne();
    for (const eng::Ref<AIWheelDrive>& c : out_)
        if (c->recycling || eng::Distance(c->transform().position(), transform().position()) > farthest * kTooFar) {
            // With farthest at 150 a car has strayed once it is past 225 metres. CancelRecycle
            // waits for a successful move; a car that found no place keeps its recycling state.
            if (Waypoint* at = FreePoint(); at && TrafficCar::MoveTo(*c, *at)) c->CancelRecycle();
            break;
        }
}

bool TrafficSeed::Free(const Waypoint& w) const {
    const eng::Vector3 at = w.transform().position();
    const float d = eng::Distance(at, transform().position());
    if (d < nearest || d > farthest || w.nextTargets.empty()) return false;
    for (const eng::Ref<AIWheelDrive>& c : out_)
        if (c && eng::Distance(c->transform().position(), at) < spacing) return false;
    return true;
}

Waypoint* TrafficSeed::FreePoint() {
    // A search that found nothing at 10.0 s holds back placing and moving alike until 11.0 s.
    if (eng::Time::time < nextSearch_) return nullptr;
    candidates_.clear();
    for (Waypoint* w : lanes_)
        if (w && Free(*w)) candidates_.push_back(w);
    if (candidates_.empty()) {
        nextSearch_ = eng::Time::time + kRetryAfter;
        return nullptr;
    }
    return candidates_[size_t(eng::Random::Range(0, int(candidates_.size())))];
}

bool TrafficSeed::PlaceOne() {
    Waypoint* free = FreePoint();
    if (!free) return false;
    Waypoint& at = *free;
    // A car parked in the pool before a new one: the next kind in turn that has one, else the next kind.
    const auto& templates = TrafficCar::Templates();
    const eng::Prefab<AIWheelDrive>* prefab = templates[nextTemplate_ % templates.size()];
    // With three templates and nextTemplate_ at 4 the pools are tried in the order 1, 2, 0; if
    // none holds a car, index 1 stands.
    for (size_t i = 0; i < templates.size(); ++i)
        if (const auto* t = templates[(nextTemplate_ + i) % templates.size()]; ObjectPool::Count(*t) > 0) {
            prefab = t;
            break;
        }
    // Moves on even when Place fails, so one kind cannot hold up the turn.
    ++nextTemplate_;
    AIWheelDrive* car = TrafficCar::Place(*prefab, at);
    if (!car) return false;
    out_.emplace_back(car);
    return true;
}

void TrafficSeed::CarBack(AIWheelDrive& car) {
    std::erase_if(out_, [&](const eng::Ref<AIWheelDrive>& c) { return c.get() == &car; });
}

}  // namespace game
