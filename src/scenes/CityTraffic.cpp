#include "scenes/CityTraffic.h"

#include "core/BusElementAssistant.h"
#include "core/HalteBehaviour.h"
#include "platform/engine/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "scenes/PassengerFigures.h"
#include "traffic/AIManager.h"
#include "traffic/SpawnCheck.h"
#include "traffic/SpawnLayers.h"
#include "traffic/SpawnSphere.h"
#include "traffic/TrafficCar.h"
#include "traffic/TrafficLayers.h"
#include "traffic/Waypoint.h"

namespace scenes {

namespace {

using eng::Vector3;

constexpr float kVolumeAway = 110.0f;    // metres from the bus to a spawn volume's centre
constexpr float kVolumeWide = 70.0f;     // metres across the bus's way
constexpr float kVolumeDeep = 40.0f;     // metres along it
constexpr float kVolumeHeight = 12.0f;   // metres: lanes on a flyover count too

struct Volume {
    Vector3 centre, size;
};
const Volume kVolumes[] = {
    {{0.0f, 0.0f, kVolumeAway}, {kVolumeWide, kVolumeHeight, kVolumeDeep}},
    {{0.0f, 0.0f, -kVolumeAway}, {kVolumeWide, kVolumeHeight, kVolumeDeep}},
    {{kVolumeAway, 0.0f, 0.0f}, {kVolumeDeep, kVolumeHeight, kVolumeWide}},
    {{-kVolumeAway, 0.0f, 0.0f}, {kVolumeDeep, kVolumeHeight, kVolumeWide}},
};

// A trigger box tagged `tag` on the lane markers' layer, under `parent` (one of
// the bus's spawner zones, so it follows the bus and the debug switch flips it).
void SpawnVolume(eng::GameObject& parent, const char* tag, Vector3 centre, Vector3 size) {
    eng::GameObject& o = eng::GameObject::Create(tag, &parent.transform());
    o.tag = tag;
    o.layer = game::SpawnLayers::Marker();
    o.transform().SetLocalPosition(centre);
    auto& box = o.AddComponent<eng::BoxCollider>();
    box.isTrigger = true;
    box.size = size;
}

game::SpawnCheck& Probe() {
    auto& probe = eng::GameObject::Create("SpawnCheck", nullptr, false).AddComponent<game::SpawnCheck>();
    probe.mask = game::TrafficLayers::ObstacleMask();
    return probe;
}

}  // namespace

void BuildCityTraffic(eng::GameObject& bus) {
    game::SpawnLayers::Separate();
    auto& manager = eng::GameObject::Create("AIManager").AddComponent<game::AIManager>();
    manager.ais = game::TrafficCar::Templates();
    for (const auto& t : PassengerTemplates()) manager.passengers.push_back(t.get());
    // Bus stops and a resumed drive draw their passengers from the manager.
    game::HalteBehaviour::Passenger = [] {
        const auto* p = game::AIManager::Passenger();
        return p ? p : &RandomPassenger();
    };

    auto& spawner = eng::GameObject::Create("SpawnSphere").AddComponent<game::SpawnSphere>();
    spawner.checker = Probe();
    auto* state = bus.GetComponent<game::BusElementAssistant>();
    if (!state || !state->spawnerAdd) {
        eng::Log("traffic: the bus has no spawner zones; no lane point becomes a spawn candidate");
        return;
    }
    for (const Volume& v : kVolumes) SpawnVolume(*state->spawnerAdd, game::Waypoint::kAddTag, v.centre, v.size);
}

}  // namespace scenes
