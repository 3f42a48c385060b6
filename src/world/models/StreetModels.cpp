/*
 * Finds a street model by kind and variant, building it on the first request and keeping it for
 * the rest of the run. Get limits the variant to the count given by Variants, looks in its map,
 * and on a miss calls the kind's builder and labels the result with Name. A new kind therefore
 * needs an entry in Name and Get, and one in Variants if it has more than one version.
 */
#include "world/models/StreetModels.h"

#include <algorithm>
#include <map>

#include "world/models/ModelTextures.h"

namespace game::models {

// Billboard leaves the switch for the final return, so a value outside the enum also gets a name.
// With no default case, compilers can warn when a new kind is not handled.
const char* StreetModels::Name(StreetKind kind) {
    switch (kind) {
    case StreetKind::BusStop: return "Bus stop";
    case StreetKind::Terminal: return "Terminal";
    case StreetKind::FuelStation: return "Fuel station";
    case StreetKind::TollGate: return "Toll gate";
    case StreetKind::TrafficLight: return "Traffic light";
    case StreetKind::RailwayBarrier: return "Railway barrier";
    case StreetKind::BellPost: return "Crossing bell";
    case StreetKind::TrainEngine: return "Train engine";
    case StreetKind::TrainCarriage: return "Train carriage";
    case StreetKind::StreetLamp: return "Street lamp";
    case StreetKind::RainTree: return "Rain tree";
    case StreetKind::Angsana: return "Angsana tree";
    case StreetKind::Palm: return "Palm";
    case StreetKind::RoadSign: return "Road sign";
    case StreetKind::Billboard: break;
    }
    return "Billboard";
}

// Get clamps to this count minus one, so a count must be at least 1. Signs and billboards take
// theirs from ModelTextures, keeping the variants in step with the pictures there.
int StreetModels::Variants(StreetKind kind) {
    switch (kind) {
    case StreetKind::RoadSign: return ModelTextures::kRoadSignKinds;
    case StreetKind::Billboard: return ModelTextures::kBillboardKinds;
    case StreetKind::RainTree:
    case StreetKind::Angsana:
    case StreetKind::Palm: return 2;
    default: return 1;
    }
}

const Model& StreetModels::Get(StreetKind kind, int variant) {
    // Adding to a std::map leaves its existing elements in place, so references handed out earlier
    // stay valid as more models are built.
    static std::map<std::pair<int, int>, Model> built;
    // Clamping comes before the key is made, so out-of-range requests share an entry: Palm with
    // variant 5 finds variant 1, and -3 finds variant 0.
    variant = std::clamp(variant, 0, Variants(kind) - 1);
    const auto key = std::pair{int(kind), variant};
    auto it = built.find(key);
    if (it != built.end()) return it->second;
    Model m;
    switch (kind) {
    case StreetKind::BusStop: m = BuildBusStop(variant); break;
    case StreetKind::Terminal: m = BuildTerminal(variant); break;
    case StreetKind::FuelStation: m = BuildFuelStation(variant); break;
    case StreetKind::TollGate: m = BuildTollGate(variant); break;
    case StreetKind::TrafficLight: m = BuildTrafficLight(variant); break;
    case StreetKind::RailwayBarrier: m = BuildRailwayBarrier(variant); break;
    case StreetKind::BellPost: m = BuildBellPost(variant); break;
    case StreetKind::TrainEngine: m = BuildTrainEngine(variant); break;
    case StreetKind::TrainCarriage: m = BuildTrainCarriage(variant); break;
    case StreetKind::StreetLamp: m = BuildStreetLamp(variant); break;
    case StreetKind::RainTree:
    case StreetKind::Angsana:
    case StreetKind::Palm: m = BuildTree(kind, variant); break;
    case StreetKind::RoadSign: m = BuildRoadSign(variant); break;
    case StreetKind::Billboard: m = BuildBillboard(variant); break;
    }
    // The name depends on the kind alone, so all variants of a kind carry the same one.
    m.name = Name(kind);
    return built.emplace(key, std::move(m)).first->second;
}

}  // namespace game::models
