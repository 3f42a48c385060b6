#include "scenes/ShowroomPump.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/LineRenderer.h"
#include "road/PomBehaviour.h"
#include "scenes/Autopilot.h"
#include "scenes/AutopilotFuel.h"
#include "world/models/StreetModels.h"

namespace scenes {

namespace {

using eng::Vector3;

// The lane is the built-in driver's way south along the lot's east side; the
// station stands east of it, on the bus's left, its islands along the lane
// and the outer one a step from the bus's side.
constexpr Vector3 kLane{40.0f, 0.0f, 30.0f};
constexpr float kLaneToStation = 5.5f;       // metres from the lane's line to the station's middle
constexpr Vector3 kZone{4.0f, 3.0f, 14.0f};  // across, high, along the lane
constexpr float kStationTurn = -90.0f;       // its islands' long side along the lane, the outer one towards it
constexpr float kZoneTurn = 180.0f;          // its x axis from the pump to the lane

}  // namespace

void AddShowroomPump(eng::GameObject& bus) {
    using game::models::StreetKind;
    using game::models::StreetModels;
    eng::GameObject& station = StreetModels::Get(StreetKind::FuelStation).Instantiate("SPBU");
    station.transform().SetPosition(kLane + Vector3(kLaneToStation, 0.0f, 0.0f));
    station.transform().SetEulerAngles({0.0f, kStationTurn, 0.0f});

    eng::GameObject& pump = eng::GameObject::Create("Pom");
    pump.tag = "fuelStation";
    pump.transform().SetPosition(kLane);
    pump.transform().SetEulerAngles({0.0f, kZoneTurn, 0.0f});
    auto& zone = pump.AddComponent<eng::BoxCollider>();
    zone.isTrigger = true;
    zone.size = kZone;
    zone.center = {0.0f, kZone.y * 0.5f, 0.0f};
    pump.AddComponent<game::PomBehaviour>();

    // The bay by the pump, painted on the lot.
    auto& line = pump.AddComponent<eng::LineRenderer>();
    const float x = kZone.x * 0.5f, z = kZone.z * 0.5f;
    const Vector3 corners[] = {kLane + Vector3(-x, 0.02f, -z), kLane + Vector3(-x, 0.02f, z), kLane + Vector3(x, 0.02f, z),
                               kLane + Vector3(x, 0.02f, -z)};
    line.SetPositions(corners);
    line.loop = true;
    line.SetWidth(0.15f);
    line.SetColor(eng::Color(0.95f, 0.3f, 0.2f));

    if (autopilot) bus.AddComponent<AutopilotFuel>();
}

}  // namespace scenes
