/*
 * Answers questions about traffic vehicles from one table that holds a name, a variant count, a
 * model builder and a shape function for each kind. Name, Variants, Shape and Get all go through
 * KindOf, and Get also keeps each built model in a map for reuse.
 */
#include "world/models/TrafficModels.h"

#include <algorithm>
#include <map>

namespace game::models {

namespace {

struct Kind {
    const char* name;
    int variants;
    Model (*build)(int);
    VehicleShape (*shape)(int);
};

// The enum's value is the row index, so the rows must follow the order of TrafficKind: Taxi is 3
// and finds the fourth row. A value outside the table is clamped to the nearest end.
const Kind& KindOf(TrafficKind kind) {
    static const Kind kinds[] = {{"City car", 4, BuildCityCar, CityCarShape}, {"MPV", 4, BuildMpv, MpvShape},
                                 {"Pickup", 3, BuildPickup, PickupShape},      {"Taxi", 2, BuildTaxi, TaxiShape},
                                 {"Angkot", 3, BuildAngkot, AngkotShape},      {"Truck", 3, BuildTruck, TruckShape},
                                 {"City bus", 3, BuildCityBus, CityBusShape}};
    return kinds[std::clamp(int(kind), 0, int(std::size(kinds)) - 1)];
}

}  // namespace

const char* TrafficModels::Name(TrafficKind kind) { return KindOf(kind).name; }
int TrafficModels::Variants(TrafficKind kind) { return KindOf(kind).variants; }

// The variant is clamped exactly as in Get, so the measurements belong to the model Get returns
// for the same arguments.
VehicleShape TrafficModels::Shape(TrafficKind kind, int variant) {
    return KindOf(kind).shape(std::clamp(variant, 0, Variants(kind) - 1));
}

const Model& TrafficModels::Get(TrafficKind kind, int variant) {
    static std::map<std::pair<int, int>, Model> built;
    variant = std::clamp(variant, 0, Variants(kind) - 1);
    const auto key = std::pair{int(kind), variant};
    auto it = built.find(key);
    if (it == built.end()) it = built.emplace(key, KindOf(kind).build(variant)).first;
    return it->second;
}

}  // namespace game::models
