#include "scenes/ShowroomTelolet.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "scenes/ParkedBus.h"
#include "world/map/CrowdBinder.h"

namespace scenes {

namespace {

// The lap runs south down x = 40; the children stand on its west kerb, facing the lane.
constexpr eng::Vector3 kCrowdAt{46.0f, 0.0f, 0.0f};
constexpr float kCrowdFacing = -90.0f;            // towards -x, the lane
constexpr eng::Vector3 kZoneSize{10.0f, 4.0f, 30.0f};
constexpr float kZoneFromCrowd = -6.0f;           // metres along x: the zone lies on the lane
constexpr int kChildren = 6;

}  // namespace

void AddShowroomTelolet() {
    eng::GameObject& crowd = eng::GameObject::Create("TeloletCrowd");
    crowd.tag = "teloletCrowd";
    crowd.transform().SetPosition(kCrowdAt);
    eng::GameObject& zone = eng::GameObject::Create("Zone", &crowd.transform());
    zone.transform().SetLocalPosition({kZoneFromCrowd, 0.0f, 0.0f});
    static const int ignoreRays = eng::LayerMask::NameToLayer("Ignore Raycast");
    if (ignoreRays >= 0) zone.layer = ignoreRays;
    auto& box = zone.AddComponent<eng::BoxCollider>();
    box.isTrigger = true;
    box.size = kZoneSize;
    box.center = {0.0f, kZoneSize.y * 0.5f, 0.0f};
    game::map::CrowdBinder::Bind(crowd, zone, kChildren, kCrowdFacing);

    BuildParkedBus("ParkedCityBus", {-11.0f, 0.0f, 22.0f}, 0.0f);
}

}  // namespace scenes
