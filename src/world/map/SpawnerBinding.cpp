#include "world/map/SpawnerBinding.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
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
#include "world/models/StreetModels.h"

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
constexpr float kPavementIn = 1.6f;       // metres from the block's edge towards the road: on the pavement
constexpr float kCrowdHalfLength = 5.0f;  // metres along the kerb
constexpr float kCrowdHalfDepth = 0.8f;   // metres across the pavement
constexpr float kCrowdTurn = 35.0f;       // degrees either way from facing the road
constexpr float kSignAside = 1.5f;        // metres past the crowd's end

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

// Metres from `inside` towards `road` to where that line leaves the block `inside` lies in;
// the whole way when it lies in none.
float BlockEdge(const MapFile& file, Vector3 inside, Vector3 road) {
    const eng::Vector2 a(inside.x, inside.z), d(road.x - inside.x, road.z - inside.z);
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    float nearest = 1.0f;  // as a share of the way
    for (const MapBlock& b : file.map.blocks)
        for (size_t i = 0; i < b.outline.size(); ++i) {
            const eng::Vector2 p = b.outline[i], e = b.outline[(i + 1) % b.outline.size()] - p;
            const float den = d.x * e.y - d.y * e.x;
            if (std::abs(den) < 1e-6f) continue;
            const eng::Vector2 w = p - a;
            const float t = (w.x * e.y - w.y * e.x) / den, u = (w.x * d.y - w.y * d.x) / den;
            if (t > 0.0f && t < nearest && u >= 0.0f && u <= 1.0f) nearest = t;
        }
    return nearest * length;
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
    auto& crowd = o.AddComponent<game::CrowdArea>();
    crowd.totalAI = totalAI;
    const int32_t lane = NearestLane(file, o.transform().position());
    crowd.spawnPoint = LaneAt(Lanes(o), lane);

    // The people gather on the pavement where the area meets its road, facing
    // it: the area itself may lie among the buildings of its block.
    const Vector3 centre = o.transform().position();
    const Vector3 road = lane >= 0 ? file.lanes.points[size_t(lane)].position : centre;
    Vector3 out = road - centre;
    out.y = 0.0f;
    const float reach = eng::Magnitude(out);
    out = reach > 0.0f ? out / reach : eng::Vec::forward;
    const float edge = std::min(BlockEdge(file, centre, road), reach);
    eng::GameObject& gathering = eng::GameObject::Create("Gathering", &o.transform());
    gathering.transform().SetPosition(centre + out * (edge + kPavementIn));
    gathering.transform().SetRotation(eng::Quat::LookRotation(out));
    eng::GameObject& people = eng::GameObject::Create("Crowd", &gathering.transform());
    for (int i = 0; i < kCrowdPeople; ++i) {
        const auto kind = i % 2 == 0 ? models::PersonKind::Man : models::PersonKind::Woman;
        const int variant = (i / 2) % models::PersonModel::Variants(kind);
        eng::GameObject& person = models::PersonModel::Get(kind, variant).Instantiate("Orang", &people.transform());
        // Spread evenly along the kerb, scattered across it by a fixed pattern: the same map builds the same crowd.
        const float along = (float(i) + 0.5f) / float(kCrowdPeople) * 2.0f - 1.0f;
        const float across = float((i * 7) % 5) / 2.0f - 1.0f;
        const float turn = float((i * 37) % 71) / 35.0f - 1.0f;
        person.transform().SetLocalPosition({along * kCrowdHalfLength, 0.0f, across * kCrowdHalfDepth});
        person.transform().SetLocalEulerAngles({0.0f, turn * kCrowdTurn, 0.0f});
    }
    // A billboard marks the place; seen by the camera, it shows the people as the camera nears.
    eng::GameObject& sign = models::StreetModels::Get(models::StreetKind::Billboard)
                                .Instantiate(models::StreetModels::Name(models::StreetKind::Billboard), &gathering.transform());
    sign.transform().SetLocalPosition({kCrowdHalfLength + kSignAside, 0.0f, -kCrowdHalfDepth});
    std::vector<eng::MeshRenderer*> drawn = sign.GetComponentsInChildren<eng::MeshRenderer>();
    eng::GameObject& seen = drawn.empty() ? sign : drawn.front()->gameObject();
    auto& distance = seen.AddComponent<CheckDistance>();
    distance.threshold = kCrowdSeenWithin;
    distance.obj = people;

    // Cars are sent out as the bus comes by, not only if it drives onto the area.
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
