#include "world/map/FeatureKinds.h"

namespace game::map {

namespace {

using nlohmann::json;
constexpr FeatureShape kSolid = FeatureShape::Solid;
constexpr FeatureShape kZone = FeatureShape::Zone;

// Zones take their box size from "size" ([width, height, length], metres, in the feature's frame).
std::vector<FeatureKind> MakeKinds() {
    return {
        {"busStop", kSolid, 6.0f,
         {{"name", ValueType::String, ""},
          {"spots", ValueType::Int, 4},                 // places where passengers wait
          {"boardingSide", ValueType::String, "left"},  // the bus's side its door must face
          {"size", ValueType::Vector3, json::array({6.0, 3.0, 16.0})},
          {"speedThreshold", ValueType::Float, 0.0},    // the highest gear that counts as stopped (0: first)
          {"checkIteration", ValueType::Float, 1.0}}},  // seconds between checks while the bus is too fast
        {"terminal", kSolid, 14.0f,
         {{"name", ValueType::String, ""},
          {"code", ValueType::String, json()},  // the location code a trip ends at
          {"gathering", ValueType::Vector3, json::array({-8.0, 0.0, 0.0})},  // where passengers gather, in its frame
          {"size", ValueType::Vector3, json::array({12.0, 4.0, 30.0})}}},
        {"checkpoint", kZone, 0.0f, {{"size", ValueType::Vector3, json::array({14.0, 5.0, 4.0})}}},
        {"startPoint", kZone, 0.0f, {{"location", ValueType::String, json()}}},
        {"fuelStation", kSolid, 12.0f,
         {{"name", ValueType::String, "SPBU"},
          {"pumps", ValueType::Int, 2},
          {"pricePerLitre", ValueType::Int, 250},
          {"size", ValueType::Vector3, json::array({10.0, 4.0, 24.0})}}},
        {"tollGate", kSolid, 8.0f,
         {{"name", ValueType::String, ""},
          {"booths", ValueType::Int, 2},
          {"size", ValueType::Vector3, json::array({8.0, 4.0, 12.0})}}},
        {"trafficLight", kSolid, 1.0f,
         {{"group", ValueType::String, json()},  // lights of one junction share a group and a cycle
          {"phase", ValueType::Int, 0},          // which part of the group's cycle is green for this one
          {"greenSeconds", ValueType::Float, 12.0},
          {"yellowSeconds", ValueType::Float, 3.0},
          {"redSeconds", ValueType::Float, 15.0},
          // Where a bus caught on red is put, in its frame; left out: the kerb-side lane beyond the junction.
          {"tilangSpot", ValueType::Vector3, json::array({3.0, 0.0, 20.0})},
          {"redZone", ValueType::Vector3, json::array({7.0, 3.0, 10.0})},  // before the line, where a stopped bus waits
          {"ticketDetectorAt", ValueType::Float, 8.0}}},  // metres past the line: running the red is seen, with no junction near
        {"railwayCrossing", kSolid, 6.0f,
         {{"trackHeading", ValueType::Float, 90.0},  // degrees, the rails' direction
          {"trackLength", ValueType::Float, 400.0},
          {"trainEverySeconds", ValueType::Float, 90.0},
          {"trainSpeed", ValueType::Float, 15.0},  // metres per second
          {"size", ValueType::Vector3, json::array({12.0, 4.0, 24.0})}}},
        {"teloletCrowd", kSolid, 3.0f,
         {{"children", ValueType::Int, 5}, {"size", ValueType::Vector3, json::array({8.0, 4.0, 30.0})}}},
        {"spawnZone", kZone, 0.0f,
         {{"maxCars", ValueType::Int, 8}, {"size", ValueType::Vector3, json::array({120.0, 10.0, 120.0})}}},
        {"queueSpawner", kZone, 0.0f,
         {{"cars", ValueType::Int, 4}, {"size", ValueType::Vector3, json::array({14.0, 5.0, 6.0})}}},
        {"crowdArea", kZone, 0.0f,
         {{"totalAI", ValueType::Int, 5}, {"size", ValueType::Vector3, json::array({40.0, 5.0, 40.0})}}},
        {"adOfferZone", kZone, 0.0f,
         {{"offer", ValueType::String, "fuel"}, {"size", ValueType::Vector3, json::array({10.0, 4.0, 20.0})}}},
        {"townDetector", kZone, 0.0f,
         {{"scene", ValueType::String, json()},  // the neighbouring map it adds
          {"unload", ValueType::StringList, json::array()},
          {"size", ValueType::Vector3, json::array({30.0, 8.0, 6.0})}}},
        {"tutorialTrigger", kZone, 0.0f,
         {{"step", ValueType::Int, 0}, {"size", ValueType::Vector3, json::array({14.0, 5.0, 6.0})}}},
        {"streetLamp", kSolid, 0.5f, {}},
        {"tree", kSolid, 1.5f, {{"species", ValueType::String, "rainTree"}}},
    };
}

}  // namespace

const std::vector<FeatureKind>& FeatureKinds::All() {
    static const std::vector<FeatureKind> kinds = MakeKinds();
    return kinds;
}

const FeatureKind* FeatureKinds::Find(std::string_view name) {
    for (const FeatureKind& k : All())
        if (name == k.name) return &k;
    return nullptr;
}

nlohmann::json FeatureKinds::Value(const FeatureKind& kind, const nlohmann::json& data, std::string_view key) {
    if (data.is_object()) {
        auto it = data.find(key);
        if (it != data.end()) return *it;
    }
    for (const FeatureValue& v : kind.values)
        if (key == v.key) return v.defaultValue;
    return nullptr;
}

}  // namespace game::map
