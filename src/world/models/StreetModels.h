#pragma once
// The street furniture and buildings, each made in its own file and found
// here by kind. Moving parts are named pivots the animators swing:
//   toll gate and railway barrier: "Plang" (the arm lifts about its forward axis);
//   traffic light: "LampRed", "LampYellow", "LampGreen" lenses and their "Glow..." halos;
//   bell post: "LampLeft", "LampRight" and their glows; bus stop: "Bench", "Sign", "Waiting" (where people stand).
#include "world/models/Model.h"

namespace game::models {

enum class StreetKind {
    BusStop, Terminal, FuelStation, TollGate, TrafficLight, RailwayBarrier, BellPost, TrainEngine, TrainCarriage,
    StreetLamp, RainTree, Angsana, Palm, RoadSign, Billboard
};
inline constexpr StreetKind kStreetKinds[] = {
    StreetKind::BusStop,    StreetKind::Terminal,    StreetKind::FuelStation, StreetKind::TollGate,
    StreetKind::TrafficLight, StreetKind::RailwayBarrier, StreetKind::BellPost, StreetKind::TrainEngine,
    StreetKind::TrainCarriage, StreetKind::StreetLamp, StreetKind::RainTree, StreetKind::Angsana,
    StreetKind::Palm,       StreetKind::RoadSign,    StreetKind::Billboard};

class StreetModels {
public:
    static const char* Name(StreetKind kind);
    static int Variants(StreetKind kind);
    static const Model& Get(StreetKind kind, int variant = 0);
};

Model BuildBusStop(int variant);
Model BuildTerminal(int variant);
Model BuildFuelStation(int variant);
Model BuildTollGate(int variant);
Model BuildTrafficLight(int variant);
Model BuildRailwayBarrier(int variant);
Model BuildBellPost(int variant);
Model BuildTrainEngine(int variant);
Model BuildTrainCarriage(int variant);
Model BuildStreetLamp(int variant);
Model BuildTree(StreetKind kind, int variant);
Model BuildRoadSign(int variant);
Model BuildBillboard(int variant);

}  // namespace game::models
