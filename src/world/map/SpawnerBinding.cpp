#include "world/map/SpawnerBinding.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "traffic/AISpawner.h"
#include "traffic/AISpawner2.h"
#include "traffic/CheckDistance.h"
#include "traffic/CrowdArea.h"
#include "traffic/SpawnPoint.h"
#include "traffic/TrafficLayers.h"
#include "traffic/Waypoint.h"
#include "world/map/MapFile.h"
#include "world/models/PersonModel.h"

namespace game::map {

namespace {

using eng::Vector3;

constexpr float kQueueAhead = 40.0f;      // metres along the lane from the zone to the queue's head
constexpr int kLongestQueue = 12;
constexpr int kLongestWalk = 64;          // lane points followed at most to find the queue
constexpr float kStartLift = 0.3f;        // metres above the road, so the wheels settle onto it
constexpr float kCrowdSeenWithin = 160.0f;  // metres: the people are shown nearer than this
constexpr int kCrowdPeople = 14;
constexpr float kCrowdCallsWithin = 30.0f;  // metres round the square where the bus sends its cars out
constexpr float kPlazaSide = 16.0f;       // metres
constexpr float kPlazaHeight = 0.15f;     // metres: a kerb's height
constexpr float kPlazaEdge = 1.0f;        // metres the people keep from the square's edge

eng::GameObject& Zone(eng::GameObject& o, Vector3 size) {
    eng::GameObject& zone = eng::GameObject::Create("Zone", &o.transform());
    zone.tag = o.tag;
    static const int ignoreRays = eng::LayerMask::NameToLayer("Ignore Raycast");
    if (ignoreRays >= 0) zone.layer = ignoreRays;
    auto& box = zone.AddComponent<eng::BoxCollider>();
    box.isTrigger = true;
    box.size = size;
    box.center = {0.0f, size.y * 0.5f, 0.0f};
    return zone;
}

eng::Transform* Lanes(eng::GameObject& o) {
    eng::Transform* features = o.transform().parent();
    eng::Transform* city = features ? features->parent() : nullptr;
    return city ? city->Find(SpawnerBinding::kLanesName) : nullptr;
}

Waypoint* LaneAt(eng::Transform* lanes, int32_t i) {
    if (!lanes || i < 0 || i >= lanes->childCount()) return nullptr;
    return lanes->GetChild(i)->gameObject().GetComponent<Waypoint>();
}

int32_t NearestLane(const MapFile& file, Vector3 at) {
    int32_t best = -1;
    float nearest = std::numeric_limits<float>::max();
    for (size_t i = 0; i < file.lanes.points.size(); ++i) {
        const float d = eng::Distance(file.lanes.points[i].position, at);
        if (d < nearest && !file.lanes.points[i].next.empty()) nearest = d, best = int32_t(i);
    }
    return best;
}

}  // namespace

void SpawnerBinding::SpawnZone(eng::GameObject& o, const MapFile& file, Vector3 size) {
    eng::GameObject& zone = Zone(o, size);
    auto& spawner = zone.AddComponent<AISpawner>();
    spawner.mask = TrafficLayers::ObstacleMask();
    eng::Transform* lanes = Lanes(o);
    for (size_t i = 0; i < file.lanes.points.size(); ++i) {
        const Vector3 local = o.transform().InverseTransformPoint(file.lanes.points[i].position);
        if (std::abs(local.x) > size.x * 0.5f || std::abs(local.z) > size.z * 0.5f) continue;
        if (Waypoint* w = LaneAt(lanes, int32_t(i))) spawner.wp.emplace_back(w);
    }
    spawner.OnPlayerEnter.AddPersistent([&spawner] { spawner.Spawn(); });
}

void SpawnerBinding::QueueSpawner(eng::GameObject& o, const MapFile& file, Vector3 size, int cars) {
    eng::GameObject& zone = Zone(o, size);
    auto& spawner = zone.AddComponent<AISpawner2>();
    eng::Transform* lanes = Lanes(o);
    // Along the lane from the one nearest the zone, past the zone, then one car a lane point.
    int32_t at = NearestLane(file, o.transform().position());
    float along = 0.0f;
    const int queue = std::clamp(cars, 0, kLongestQueue);
    for (int step = 0; at >= 0 && step < kLongestWalk && int(spawner.cp.size()) < queue; ++step) {
        const LanePoint& p = file.lanes.points[size_t(at)];
        if (p.next.empty()) break;
        const int32_t next = p.next.front();
        if (along >= kQueueAhead) {
            Waypoint* target = LaneAt(lanes, next);
            if (!target) break;
            eng::GameObject& point = eng::GameObject::Create("CrowdPoint", &o.transform());
            point.transform().SetPosition(p.position + Vector3(0.0f, kStartLift, 0.0f));
            auto& cp = point.AddComponent<game::CrowdPoint>();
            cp.target = target;
            spawner.cp.emplace_back(cp);
        }
        along += eng::Distance(p.position, file.lanes.points[size_t(next)].position);
        at = next;
    }
    spawner.OnPlayerEnter.AddPersistent([&spawner] { spawner.Populate(); });
}

void SpawnerBinding::CrowdArea(eng::GameObject& o, const MapFile& file, Vector3 size, int totalAI) {
    // The square: its pavement is what the camera sees, and it shows the people as the camera nears.
    static const auto paving = [] {
        auto m = eng::Material::Create("Plaza", eng::ShaderKind::Lit);
        m->color = eng::Color(0.62f, 0.6f, 0.56f);
        return m;
    }();
    // A paved square at the area's middle, no bigger than the area, clear of the roads beside it.
    const float side = std::min({kPlazaSide, size.x, size.z});
    eng::GameObject& plaza = eng::GameObject::Create("Plaza", &o.transform());
    plaza.transform().SetLocalPosition({0.0f, kPlazaHeight * 0.5f, 0.0f});
    auto& r = plaza.AddComponent<eng::MeshRenderer>();
    r.mesh = eng::Mesh::Box({side, kPlazaHeight, side});
    r.SetSharedMaterial(paving);
    eng::GameObject& people = eng::GameObject::Create("Crowd", &o.transform());
    for (int i = 0; i < kCrowdPeople; ++i) {
        const bool man = i % 2 == 0;
        const auto kind = man ? models::PersonKind::Man : models::PersonKind::Woman;
        const int variant = (i / 2) % models::PersonModel::Variants(kind);
        eng::GameObject& person = models::PersonModel::Get(kind, variant).Instantiate("Orang", &people.transform());
        const float half = side * 0.5f - kPlazaEdge;
        person.transform().SetLocalPosition({eng::Random::Range(-half, half), kPlazaHeight, eng::Random::Range(-half, half)});
        person.transform().SetLocalEulerAngles({0.0f, eng::Random::Range(0.0f, 360.0f), 0.0f});
    }
    auto& distance = plaza.AddComponent<CheckDistance>();
    distance.threshold = kCrowdSeenWithin;
    distance.obj = people;

    auto& crowd = o.AddComponent<game::CrowdArea>();
    crowd.totalAI = totalAI;
    crowd.spawnPoint = LaneAt(Lanes(o), NearestLane(file, o.transform().position()));
    // Cars are sent out as the bus comes by, not only if it drives onto the square.
    eng::GameObject& zone = Zone(o, size + Vector3(2.0f * kCrowdCallsWithin, 0.0f, 2.0f * kCrowdCallsWithin));
    auto& detector = zone.AddComponent<PlayerDetector>();
    detector.OnPlayerEnter.AddPersistent([&crowd] { crowd.Populate(); });
}

void SpawnerBinding::StartPoint(eng::GameObject& o, const std::string& location) {
    eng::GameObject& at = eng::GameObject::Create("SpawnPoint", &o.transform(), false);
    at.transform().SetLocalPosition({0.0f, kStartLift, 0.0f});
    at.AddComponent<SpawnPoint>().location = location;
    at.SetActive(true);
}

}  // namespace game::map
