#include "traffic/TrafficSeed.h"

#include <algorithm>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "traffic/AIWheelDrive.h"
#include "traffic/TrafficCar.h"
#include "traffic/Waypoint.h"

namespace game {

void TrafficSeed::OnEnable() { AIWheelDrive::OnRecycled.Add(this, &TrafficSeed::CarBack); }

void TrafficSeed::OnDisable() { AIWheelDrive::OnRecycled.Remove(this, &TrafficSeed::CarBack); }

bool TrafficSeed::CityReady() const {
    const eng::Scene* scene = eng::SceneManager::GetSceneByName(city);
    return scene && scene->isLoaded() && !scene->isActivating() && !scene->isBuilding();
}

void TrafficSeed::Update() {
    if (!seeded_) {
        if (!CityReady()) return;
        eng::GameObject* lanes = eng::GameObject::Find(kLanesName);
        if (!lanes) return;
        for (int i = 0; i < lanes->transform().childCount(); ++i)
            if (auto* w = lanes->transform().GetChild(i)->gameObject().GetComponent<Waypoint>()) lanes_.push_back(w);
        candidates_.reserve(lanes_.size());
        out_.reserve(size_t(std::max(0, cars)));
        seeded_ = true;
        eng::Log("traffic: " + std::to_string(cars) + " cars drive the lanes of " + city + " round the " + gameObject().name);
    }
    // One car a frame, so no frame places many; one left far behind (or far ahead) goes back to the pool.
    std::erase_if(out_, [](const eng::Ref<AIWheelDrive>& c) { return !c || !c->gameObject().activeInHierarchy(); });
    for (const eng::Ref<AIWheelDrive>& c : out_)
        if (!c->recycling && eng::Distance(c->transform().position(), transform().position()) > farthest * kTooFar)
            c->StartRecycle(0.0f);
    if (int32_t(out_.size()) < cars) PlaceOne();
}

bool TrafficSeed::Free(const Waypoint& w) const {
    const eng::Vector3 at = w.transform().position();
    const float d = eng::Distance(at, transform().position());
    if (d < nearest || d > farthest || w.nextTargets.empty()) return false;
    for (const eng::Ref<AIWheelDrive>& c : out_)
        if (c && eng::Distance(c->transform().position(), at) < spacing) return false;
    return true;
}

bool TrafficSeed::PlaceOne() {
    candidates_.clear();
    for (Waypoint* w : lanes_)
        if (w && Free(*w)) candidates_.push_back(w);
    if (candidates_.empty()) return false;
    Waypoint& at = *candidates_[size_t(eng::Random::Range(0, int(candidates_.size())))];
    const auto& templates = TrafficCar::Templates();
    const auto& prefab = *templates[nextTemplate_++ % templates.size()];
    AIWheelDrive* car = TrafficCar::Place(prefab, at);
    if (!car) return false;
    out_.emplace_back(car);
    return true;
}

void TrafficSeed::CarBack(AIWheelDrive& car) {
    std::erase_if(out_, [&](const eng::Ref<AIWheelDrive>& c) { return c.get() == &car; });
}

}  // namespace game
