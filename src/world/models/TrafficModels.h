#pragma once
// The traffic: every kind of road vehicle in its colour variants, built once
// each. Each kind is made in its own file (CityCarModel.cpp, ...); this is
// where they are found by kind. Wheel parts are TyreFL/FR/RL/RR (axle along
// x, left ones turned about so their rims face out), for wheel models to turn.
#include "world/models/Model.h"
#include "world/models/VehicleKit.h"

namespace game::models {

enum class TrafficKind { CityCar, Mpv, Pickup, Taxi, Angkot, Truck, CityBus };
inline constexpr TrafficKind kTrafficKinds[] = {TrafficKind::CityCar, TrafficKind::Mpv,    TrafficKind::Pickup,
                                                TrafficKind::Taxi,    TrafficKind::Angkot, TrafficKind::Truck,
                                                TrafficKind::CityBus};

class TrafficModels {
public:
    static const char* Name(TrafficKind kind);
    static int Variants(TrafficKind kind);
    static const Model& Get(TrafficKind kind, int variant = 0);
    // The body's measurements, for the physics rig that carries the model.
    static VehicleShape Shape(TrafficKind kind, int variant = 0);
};

// Builders, one per kind (each in its own file).
Model BuildCityCar(int variant);
Model BuildMpv(int variant);
Model BuildPickup(int variant);
Model BuildTaxi(int variant);
Model BuildAngkot(int variant);
Model BuildTruck(int variant);
Model BuildCityBus(int variant);
VehicleShape CityCarShape(int variant);
VehicleShape MpvShape(int variant);
VehicleShape PickupShape(int variant);
VehicleShape TaxiShape(int variant);
VehicleShape AngkotShape(int variant);
VehicleShape TruckShape(int variant);
VehicleShape CityBusShape(int variant);

}  // namespace game::models
