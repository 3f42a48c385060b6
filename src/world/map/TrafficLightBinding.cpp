#include "world/map/TrafficLightBinding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/engine/ComponentKinds.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/render/WorldText.h"
#include "road/RoadLayers.h"
#include "world/models/StreetModels.h"

namespace game::map {

namespace {

using nlohmann::json;
using eng::Vector3;

constexpr float kFacingTraffic = 180.0f;   // the head's front is its +z; traffic comes up from -z
constexpr float kEntryDepth = 2.5f;        // metres past the line where crossing on red is seen
constexpr float kZoneHeight = 4.0f;
constexpr float kJunctionAhead = 40.0f;    // metres: a junction this near past the line is the light's own
constexpr float kSpotBeyondJunction = 12.0f;  // metres from the junction's edge to a caught bus's centre
constexpr float kCountdownHeight = 0.35f;  // metres, the digits' height

Vector3 ToVector(const json& v, Vector3 fallback) {
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) return fallback;
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

float Number(const json& v, float fallback) { return v.is_number() ? v.get<float>() : fallback; }

// Where the direction's lanes lie across the light's frame: [from, to] in x.
struct Lanes {
    float from = 0.0f, to = 0.0f;
    float laneWidth = 3.5f;
    float width() const { return to - from; }
    float centre() const { return 0.5f * (from + to); }
};

Lanes LanesOf(const eng::Transform& light, const MapFeature& f, const MapFile& file) {
    Lanes lanes;
    const MapRoad* road = nullptr;
    for (const MapRoad& r : file.map.roads)
        if (r.id == f.road) road = &r;
    if (!road || road->points.empty()) {
        lanes.from = 0.0f, lanes.to = 7.0f;  // placed by position: the lanes begin at the light
        return lanes;
    }
    // The centre line's nearest point, seen from the light.
    float best = std::numeric_limits<float>::max();
    float centreX = 0.0f;
    for (size_t i = 0; i + 1 < road->points.size(); ++i) {
        const Vector3 a = road->points[i], b = road->points[i + 1];
        const Vector3 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 0.0f ? std::clamp(glm::dot(f.position - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const Vector3 p = a + ab * t;
        const float d = eng::Distance(Vector3(p.x, 0.0f, p.z), Vector3(f.position.x, 0.0f, f.position.z));
        if (d < best) {
            best = d;
            centreX = light.InverseTransformPoint(p).x;
        }
    }
    const int lanesHere = (road->oneWay ? 1 : 2) * std::max(1, road->lanesPerDirection);
    lanes.laneWidth = road->width / static_cast<float>(lanesHere);
    if (road->oneWay) {
        lanes.from = centreX - road->width * 0.5f, lanes.to = centreX + road->width * 0.5f;
    } else {
        // Traffic keeps left: coming up along +z, its lanes lie left (-x) of the centre line, wherever the light stands.
        lanes.from = centreX - road->width * 0.5f, lanes.to = centreX;
    }
    return lanes;
}

// The junction the light guards: the nearest one ahead of the line, if any is near.
const MapJunction* JunctionAhead(const eng::Transform& light, const MapFile& file, float lanesCentre, float lanesWidth) {
    const MapJunction* best = nullptr;
    float nearest = kJunctionAhead;
    for (const MapJunction& j : file.map.junctions) {
        const Vector3 local = light.InverseTransformPoint(j.position);
        if (local.z <= 0.0f || local.z >= nearest || std::fabs(local.x - lanesCentre) > lanesWidth + j.radius) continue;
        nearest = local.z;
        best = &j;
    }
    return best;
}

eng::GameObject& Zone(eng::GameObject& parent, const eng::Transform& light, const char* name, Vector3 lightLocal,
                      Vector3 size, int layer) {
    eng::GameObject& zone = eng::GameObject::Create(name, &parent.transform());
    zone.transform().SetPosition(light.TransformPoint(lightLocal));
    zone.transform().SetRotation(light.rotation());
    zone.layer = layer;
    eng::ComponentKinds::Create(zone, "BoxCollider",
                                {{"isTrigger", true},
                                 {"size", {size.x, size.y, size.z}},
                                 {"center", {0.0f, size.y * 0.5f, 0.0f}}});
    return zone;
}

// The phases of a light in its group's cycle of green spans (green and
// yellow), one per phase: phase p turns green p spans into the cycle, so
// phase 0 starts green and the others red, and red lasts at least while every
// other phase is green. Each group starts at its own second of the cycle
// (from its name), so the city's lights do not all switch at once.
struct Timing {
    float green, red, yellowBelow, startCountDown;
    bool isRed;
};

Timing TimingOf(const FeatureKind& kind, const MapFeature& f, const MapFile& file) {
    auto value = [&](const char* key) { return FeatureKinds::Value(kind, f.data, key); };
    const float yellow = std::max(0.0f, std::round(Number(value("yellowSeconds"), 3.0f)));
    const float green = std::max(1.0f, std::round(Number(value("greenSeconds"), 12.0f)) + yellow);
    const std::string group = value("group").is_string() ? value("group").get<std::string>() : f.id;
    const int phase = std::max(0, value("phase").is_number_integer() ? value("phase").get<int>() : 0);
    int phases = phase + 1;
    for (const MapFeature& other : file.map.features) {
        if (other.kind != f.kind) continue;
        const json g = FeatureKinds::Value(kind, other.data, "group");
        const json p = FeatureKinds::Value(kind, other.data, "phase");
        if (g.is_string() && g.get<std::string>() == group && p.is_number_integer())
            phases = std::max(phases, p.get<int>() + 1);
    }
    // Red lasts at least while every other phase of the group is green.
    const float red = std::max(std::round(Number(value("redSeconds"), 15.0f)), green * float(phases - 1));
    uint32_t h = 2166136261u;  // FNV-1a: the same second on every platform
    for (const char c : group) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    const float shift = float(h % static_cast<uint32_t>(green));
    const float firstPhase = phase == 0 ? green - shift : green * float(phase) - shift;
    return {green, std::max(1.0f, red), yellow + 1.0f, phase == 0 && shift == 0.0f ? 0.0f : firstPhase, phase > 0};
}

}  // namespace

void BindTrafficLight(eng::GameObject& o, const FeatureKind& kind, const MapFeature& f, const MapFile& file) {
    auto value = [&](const char* key) { return FeatureKinds::Value(kind, f.data, key); };
    const eng::Transform& light = o.transform();

    const models::Model& head = models::StreetModels::Get(models::StreetKind::TrafficLight);
    eng::GameObject& model = head.Instantiate(models::StreetModels::Name(models::StreetKind::TrafficLight), &o.transform());
    model.transform().SetLocalEulerAngles({0.0f, kFacingTraffic, 0.0f});
    eng::Transform* digits = model.transform().Find("Countdown");
    if (digits) {
        auto& text = digits->gameObject().AddComponent<eng::WorldText>();
        text.characterSize = kCountdownHeight;
        text.faceCamera = false;
    }

    const Lanes lanes = LanesOf(light, f, file);
    static const int ignoreRays = eng::LayerMask::NameToLayer("Ignore Raycast");
    const Vector3 redSize = ToVector(value("redZone"), {7.0f, 3.0f, 10.0f});
    eng::GameObject& red = Zone(o, light, "RedZone", {lanes.centre(), 0.0f, -redSize.z * 0.5f},
                                {lanes.width(), redSize.y, redSize.z}, RoadLayers::Obstacle());
    red.tag = "TrafficLamp";  // traffic buses know a light's stop volume by it
    eng::ComponentKinds::Create(red, "BrakeZone", {{"targetSpeed", 0.0f}});

    eng::GameObject& entry = Zone(red, light, "TicketEntry", {lanes.centre(), 0.0f, kEntryDepth * 0.5f},
                                  {lanes.width(), kZoneHeight, kEntryDepth}, ignoreRays);
    const MapJunction* junction = JunctionAhead(light, file, lanes.centre(), lanes.width());
    Vector3 exitCentre, exitSize;
    float spotZ;
    if (junction) {
        const Vector3 at = light.InverseTransformPoint(junction->position);
        exitCentre = {at.x, 0.0f, at.z};
        exitSize = {junction->radius * 2.0f, kZoneHeight, junction->radius * 2.0f};
        spotZ = at.z + junction->radius + kSpotBeyondJunction;
    } else {
        const float past = Number(value("ticketDetectorAt"), 8.0f);
        exitCentre = {lanes.centre(), 0.0f, past};
        exitSize = {lanes.width(), kZoneHeight, 2.0f};
        spotZ = past + kSpotBeyondJunction;
    }
    eng::GameObject& exit = Zone(o, light, "TicketExit", exitCentre, exitSize, ignoreRays);

    // The caught bus stands in the kerb-side lane beyond the junction, facing on along the road.
    const float kerbLane = lanes.from + lanes.laneWidth * 0.5f;  // traffic keeps left: the kerb is on the left
    const Vector3 spotAt = f.data.is_object() && f.data.contains("tilangSpot")
                               ? ToVector(value("tilangSpot"), {kerbLane, 0.0f, spotZ})
                               : Vector3{kerbLane, 0.0f, spotZ};
    eng::GameObject& spot = eng::GameObject::Create("TilangSpot", &o.transform());
    spot.transform().SetLocalPosition(spotAt);
    spot.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});  // its up axis along the road

    for (eng::GameObject* zone : {&entry, &exit})
        eng::ComponentKinds::Create(*zone, "TilangDetector",
                                    {{"isEnter", zone == &entry}, {"tilangSpot", "../" + std::string(zone == &entry ? "../" : "") + "TilangSpot"}});

    const Timing t = TimingOf(kind, f, file);
    const std::string lamps = "./" + model.name + "/";
    json labels = json::array();
    if (digits) labels.push_back(lamps + "Countdown");
    eng::ComponentKinds::Create(o, "TrafficLamp",
                                {{"collider", "./RedZone"},
                                 {"redLights", json::array({lamps + "LampRed/GlowRed"})},
                                 {"yellowLights", json::array({lamps + "LampYellow/GlowYellow"})},
                                 {"greenLights", json::array({lamps + "LampGreen/GlowGreen"})},
                                 {"redLightDuration", t.red},
                                 {"greenLightDuration", t.green},
                                 {"yellowBelow", t.yellowBelow},
                                 {"startCountDown", t.startCountDown},
                                 {"isRed", t.isRed},
                                 {"countdownLabels", labels}});
}

}  // namespace game::map
