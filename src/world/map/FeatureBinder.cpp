#include "world/map/FeatureBinder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/ComponentKinds.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Log.h"
#include "world/map/CrowdBinder.h"
#include "world/map/FeatureKinds.h"
#include "world/map/MapMarker.h"
#include "world/map/MapReader.h"
#include "world/map/SpawnerBinding.h"
#include "world/map/TrafficLightBinding.h"
#include "world/map/WalkingPaths.h"
#include "world/models/StreetModels.h"

namespace game::map {

namespace {

using game::models::StreetKind;
using game::models::StreetModels;
using nlohmann::json;

constexpr float kQuarterTurn = 90.0f;

eng::Vector3 ToVector(const json& v, eng::Vector3 fallback) {
    if (!v.is_array() || v.size() != 3) return fallback;
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// A model's front is its +z: a model by the road turns to face it.
float FacingRoad(const MapFeature& f) {
    switch (f.side) {
        case MapFeature::Side::Left: return kQuarterTurn;
        case MapFeature::Side::Right: return -kQuarterTurn;
        case MapFeature::Side::Centre: return 0.0f;
    }
    return 0.0f;
}

// Metres sideways (towards +x of the feature's frame) from the feature to the
// lane the bus drives in beside it: zones lie on the road, not on the pavement.
float ToNearLane(const MapFile& file, const MapFeature& f) {
    if (f.road.empty() || f.side == MapFeature::Side::Centre) return 0.0f;
    float laneWidth = 3.5f;
    for (const MapRoad& r : file.map.roads)
        if (r.id == f.road)
            laneWidth = r.width / static_cast<float>((r.oneWay ? 1 : 2) * r.lanesPerDirection);
    const float across = f.offset + laneWidth * 0.5f;
    return f.side == MapFeature::Side::Left ? across : -across;
}

eng::GameObject& Trigger(eng::GameObject& parent, const char* name, eng::Vector3 size, eng::Vector3 local) {
    eng::GameObject& zone = eng::GameObject::Create(name, &parent.transform());
    zone.transform().SetLocalPosition(local);
    zone.tag = parent.tag;
    static const int ignoreRays = eng::LayerMask::NameToLayer("Ignore Raycast");
    if (ignoreRays >= 0) zone.layer = ignoreRays;
    eng::ComponentKinds::Create(zone, "BoxCollider",
                                {{"isTrigger", true},
                                 {"size", {size.x, size.y, size.z}},
                                 {"center", {0.0f, size.y * 0.5f, 0.0f}}});
    return zone;
}

// A named place in the feature's frame that its component will use.
void Point(eng::GameObject& parent, const char* name, eng::Vector3 local) {
    eng::GameObject::Create(name, &parent.transform()).transform().SetLocalPosition(local);
}

eng::GameObject& Model(eng::GameObject& parent, StreetKind kind, float turn, eng::Vector3 local = eng::Vec::zero,
                       int variant = 0) {
    const models::Model& shape = StreetModels::Get(kind, variant % std::max(1, StreetModels::Variants(kind)));
    eng::GameObject& model = shape.Instantiate(StreetModels::Name(kind), &parent.transform());
    model.transform().SetLocalPosition(local);
    model.transform().SetLocalEulerAngles({0.0f, turn, 0.0f});
    return model;
}

// A bus stop on the kerb-side lane: the zone, turned to face the road like
// its shelter (so the waiting passengers look at the bus), holds the stop, and
// its waiting places stand where the passengers' paths put them, along the
// kerb. The stop fills itself when its map starts and again after the bus
// has boarded there and gone.
constexpr int kMostSpots = 32;  // as many as the passengers' paths make
void BindBusStop(eng::GameObject& o, const FeatureKind& kind, const MapFeature& f, eng::Vector3 size, float lane,
                 float face) {
    auto value = [&](const char* key) { return FeatureKinds::Value(kind, f.data, key); };
    const bool across = face != 0.0f;  // turned a quarter: its width and length trade places
    eng::GameObject& zone = Trigger(o, FeatureBinder::kZoneName, across ? eng::Vector3{size.z, size.y, size.x} : size,
                                    {lane, 0.0f, 0.0f});
    zone.transform().SetLocalEulerAngles({0.0f, face, 0.0f});

    const json spotsValue = value("spots");
    const int spots = spotsValue.is_number_integer() ? std::clamp(spotsValue.get<int>(), 1, kMostSpots) : 1;
    json spawnPoints = json::array();
    for (int s = 0; s < spots; ++s) {
        const float shift = (static_cast<float>(s) - 0.5f * static_cast<float>(spots - 1)) * WalkingPaths::kSpotSpacing;
        eng::GameObject& spot = eng::GameObject::Create("Spot", &zone.transform());
        spot.transform().SetPosition(o.transform().TransformPoint({0.0f, 0.0f, shift}));
        eng::ComponentKinds::Create(spot, "HumanSpawnPoint", json::object());
        spawnPoints.push_back("./Spot[" + std::to_string(s) + "]");
    }
    const std::string side = value("boardingSide").is_string() ? value("boardingSide").get<std::string>() : "";
    if (side != "left" && side != "right")
        eng::Log("map feature " + f.id + ": boardingSide \"" + side + "\" is neither \"left\" nor \"right\"; the stop boards on the left");
    auto number = [&](const char* key, float fallback) {
        const json v = value(key);
        return v.is_number() ? v.get<float>() : fallback;
    };
    eng::ComponentKinds::Create(zone, "HalteBehaviour",
                                {{"spawnPoint", spawnPoints},
                                 {"boardingSide", side == "right" ? "RIGHT" : "LEFT"},
                                 {"speedThreshold", number("speedThreshold", 0.0f)},
                                 {"checkIteration", number("checkIteration", 1.0f)},
                                 {"autoPopulate", true}});
}

// A terminal: the zone on the lane beside it holds the terminal, turned so
// its x axis points from the building to the road (the side the bus's door
// must face); the gathering point is where passengers who got off walk to,
// and the guidance shows at every terminal but the trip's start.
void BindTerminal(eng::GameObject& o, const FeatureKind& kind, const MapFeature& f, eng::Vector3 size, float lane,
                  float face) {
    auto value = [&](const char* key) { return FeatureKinds::Value(kind, f.data, key); };
    const float turn = face - kQuarterTurn;
    const bool across = f.side == MapFeature::Side::Centre;  // turned a quarter: width and length trade places
    eng::GameObject& zone = Trigger(o, FeatureBinder::kZoneName, across ? eng::Vector3{size.z, size.y, size.x} : size,
                                    {lane, 0.0f, 0.0f});
    zone.transform().SetLocalEulerAngles({0.0f, turn, 0.0f});
    eng::GameObject& gathering = eng::GameObject::Create("Gathering", &o.transform());
    gathering.transform().SetLocalPosition(ToVector(value("gathering"), eng::Vec::zero));
    eng::ComponentKinds::Create(gathering, "PassengerWaypoint", json::object());
    eng::GameObject::Create("Instruction", &zone.transform(), false);
    const json code = value("code");
    eng::ComponentKinds::Create(zone, "TerminalBehaviour",
                                {{"map", code.is_string() ? code.get<std::string>() : f.id},
                                 {"rendevouzPoint", "../Gathering"},
                                 {"instruction", "./Instruction"}});
}

// A fuel station by the road drives in: its canopy reaches over the kerb-side
// lane with its outer pumps by the kerb, a step from a coach's side. The zone
// on that lane holds the pump, turned so its x axis points from the station
// to the road (the bus's filler side).
constexpr float kLaneToStation = 5.5f;  // metres from the lane's line to the station's middle
void BindFuelStation(eng::GameObject& o, const MapFeature& f, eng::Vector3 size, float lane, float face) {
    if (f.side == MapFeature::Side::Centre)
        Model(o, StreetKind::FuelStation, face);
    else
        Model(o, StreetKind::FuelStation, face, {lane - std::copysign(kLaneToStation, lane), 0.0f, 0.0f});
    const bool across = f.side == MapFeature::Side::Centre;  // turned a quarter: width and length trade places
    eng::GameObject& zone = Trigger(o, FeatureBinder::kZoneName, across ? eng::Vector3{size.z, size.y, size.x} : size,
                                    {lane, 0.0f, 0.0f});
    zone.transform().SetLocalEulerAngles({0.0f, face - kQuarterTurn, 0.0f});
    eng::ComponentKinds::Create(zone, "PomBehaviour", json::object());
}

// A checkpoint across the road: saves the drive as the bus passes, naming the map's city.
void BindCheckPoint(eng::GameObject& o, const MapFile& file, eng::Vector3 size) {
    eng::GameObject& zone = Trigger(o, FeatureBinder::kZoneName, size, eng::Vec::zero);
    eng::ComponentKinds::Create(zone, "CheckPoint", {{"map", file.map.name}});
}

}  // namespace

FeatureBinder::FeatureBinder(const MapFile& file, eng::GameObject& root) : file_(file), root_(root) {}

bool FeatureBinder::BindNext() {
    const auto& features = file_.map.features;
    const size_t end = std::min(features.size(), next_ + kBatch);
    for (; next_ < end; ++next_) Bind(features[next_]);
    return next_ < features.size();
}

float FeatureBinder::progress() const {
    const size_t n = file_.map.features.size();
    return n ? static_cast<float>(next_) / static_cast<float>(n) : 1.0f;
}

void FeatureBinder::Bind(const MapFeature& f) {
    if (f.kind == "streetLamp" || f.kind == "tree") return;
    const FeatureKind* kind = FeatureKinds::Find(f.kind);
    if (!kind) return;
    eng::GameObject& o = eng::GameObject::Create(f.id, &root_.transform());
    o.tag = f.kind;
    o.transform().SetPosition(f.position);
    o.transform().SetEulerAngles({0.0f, f.headingDegrees, 0.0f});

    auto& marker = o.AddComponent<MapMarker>();
    marker.featureKind = f.kind;
    marker.featureId = f.id;
    marker.jsonPath = f.jsonPath;
    for (const FeatureValue& v : kind->values) marker.data[v.key] = FeatureKinds::Value(*kind, f.data, v.key);

    const float face = FacingRoad(f);
    // A model by the road stands back from the feature's point by its front's
    // depth, so its front (and nothing of it) reaches the kerb side it faces.
    auto byRoad = [&](StreetKind k) -> eng::GameObject& {
        const float depth = f.side == MapFeature::Side::Centre ? 0.0f : StreetModels::Get(k).LocalBounds().max().z;
        const float away = f.side == MapFeature::Side::Left ? -depth : depth;
        return Model(o, k, face, {away, 0.0f, 0.0f});
    };
    const float lane = ToNearLane(file_, f);
    auto value = [&](const char* key) { return FeatureKinds::Value(*kind, f.data, key); };
    const eng::Vector3 size = ToVector(value("size"), {10.0f, 4.0f, 10.0f});

    if (f.kind == "busStop") {
        byRoad(StreetKind::BusStop);
        BindBusStop(o, *kind, f, size, lane, face);
    } else if (f.kind == "terminal") {
        byRoad(StreetKind::Terminal);
        BindTerminal(o, *kind, f, size, lane, face);
    } else if (f.kind == "checkpoint") {
        BindCheckPoint(o, file_, size);
    } else if (f.kind == "fuelStation") {
        BindFuelStation(o, f, size, lane, face);
    } else if (f.kind == "tollGate") {
        byRoad(StreetKind::TollGate);
        Trigger(o, kZoneName, size, {lane, 0.0f, 0.0f});
    } else if (f.kind == "trafficLight") {
        BindTrafficLight(o, *kind, f, file_);
    } else if (f.kind == "railwayCrossing") {
        const float across = size.x * 0.5f + 1.0f;
        Model(o, StreetKind::RailwayBarrier, kQuarterTurn, {-across, 0.0f, -3.0f});
        Model(o, StreetKind::RailwayBarrier, -kQuarterTurn, {across, 0.0f, 3.0f});
        Model(o, StreetKind::BellPost, 0.0f, {-across - 1.0f, 0.0f, -4.0f});
        Trigger(o, kZoneName, size, eng::Vec::zero);
        // The rails run through the crossing at their own heading; a train waits down the line.
        eng::GameObject& track = eng::GameObject::Create("Track", &o.transform());
        track.transform().SetEulerAngles({0.0f, value("trackHeading").get<float>(), 0.0f});
        const float halfTrack = value("trackLength").get<float>() * 0.5f;
        Model(track, StreetKind::TrainEngine, 0.0f, {0.0f, 0.0f, halfTrack});
        Point(track, "RightSide", {0.0f, 0.0f, halfTrack});
        Point(track, "LeftSide", {0.0f, 0.0f, -halfTrack});
    } else if (f.kind == "teloletCrowd") {
        CrowdBinder::Bind(o, Trigger(o, kZoneName, size, {lane, 0.0f, 0.0f}), value("children").get<int>(), face);
    } else if (f.kind == "spawnZone") {
        SpawnerBinding::SpawnZone(o, file_, size);
    } else if (f.kind == "queueSpawner") {
        SpawnerBinding::QueueSpawner(o, file_, size, value("cars").get<int>());
    } else if (f.kind == "crowdArea") {
        SpawnerBinding::CrowdArea(o, file_, size, value("totalAI").get<int>());
    } else if (f.kind == "startPoint") {
        const nlohmann::json location = value("location");
        if (location.is_string()) SpawnerBinding::StartPoint(o, location.get<std::string>());
    } else if (kind->shape == FeatureShape::Zone) {
        Trigger(o, kZoneName, size, {lane, 0.0f, 0.0f});
    }
}

}  // namespace game::map
