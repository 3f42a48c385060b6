#include "scenes/CityTraffic.h"

#include "core/HalteBehaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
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

// Keeps the spawn volumes round the bus, turned with it, level.
class SpawnVolumesFollow : public eng::Component {
public:
    eng::Ref<eng::GameObject> bus;
    std::vector<eng::Ref<eng::GameObject>> volumes;

    void LateUpdate() override {
        if (!bus) return;
        const eng::Transform& b = bus->transform();
        Vector3 ahead = b.forward();
        ahead.y = 0.0f;
        if (eng::Magnitude(ahead) < 1e-3f) ahead = eng::Vec::forward;
        ahead = eng::Normalized(ahead);
        const Vector3 right(ahead.z, 0.0f, -ahead.x);
        for (size_t i = 0; i < volumes.size(); ++i)
            if (eng::GameObject* v = volumes[i].get()) {
                const Vector3 c = kVolumes[i].centre;
                v->transform().SetPosition(b.position() + right * c.x + ahead * c.z);
                v->transform().SetRotation(eng::Quat::LookRotation(ahead, eng::Vec::up));
            }
    }
};

eng::GameObject& SpawnVolume(const Volume& v) {
    eng::GameObject& o = eng::GameObject::Create(game::Waypoint::kAddTag);
    o.tag = game::Waypoint::kAddTag;
    o.layer = game::SpawnLayers::Marker();
    o.AddComponent<eng::Rigidbody>().isKinematic = true;
    auto& box = o.AddComponent<eng::BoxCollider>();
    box.isTrigger = true;
    box.size = v.size;
    return o;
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

    eng::GameObject& sphere = eng::GameObject::Create("SpawnSphere");
    auto& spawner = sphere.AddComponent<game::SpawnSphere>();
    spawner.checker = Probe();
    auto& follow = sphere.AddComponent<SpawnVolumesFollow>();
    follow.bus = bus;
    for (const Volume& v : kVolumes) follow.volumes.emplace_back(SpawnVolume(v));
}

}  // namespace scenes
