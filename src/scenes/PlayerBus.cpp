#include "scenes/PlayerBus.h"

#include "scenes/PlayerBusControls.h"
#include "scenes/TicketScene.h"

#include <cmath>

#include "core/BusElementAssistant.h"
#include "core/KernekBehaviour.h"
#include "core/NPCAnimation.h"
#include "core/PassengerWaypoint.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Projector.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/BusRig.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/CarController.h"
#include "vehicle/BusEngineSound.h"
#include "vehicle/LineRenderSmoke.h"
#include "traffic/TrafficLayers.h"
#include "world/models/BusAssembly.h"
#include "world/models/BusModel.h"
#include "world/models/PersonModel.h"

namespace scenes {

namespace {

using eng::Color;

// The door key, until the driving screen has its door button.
class DoorKey : public eng::Component {
public:
    void Update() override {
        if (eng::Input::GetKeyDown(eng::KeyCode::F)) game::BusElementAssistant::ToggleDoor();
    }
};

void AddHeadlightBeams(eng::GameObject& bus) {
    auto beam = eng::Material::Create("Beam", eng::ShaderKind::Additive);
    beam->color = Color(1.0f, 0.95f, 0.75f, 0.8f);
    for (float x : {-0.9f, 0.9f}) {
        eng::Transform* lights = bus.transform().Find("Lights");
        eng::GameObject& lamp = eng::GameObject::Create("Headlight", lights ? lights : &bus.transform());
        lamp.transform().SetLocalPosition({x, 0.0f, 0.05f});
        lamp.transform().SetLocalEulerAngles({12.0f, 0.0f, 0.0f});
        auto& p = lamp.AddComponent<eng::Projector>();
        p.farClipPlane = 25.0f;
        p.fieldOfView = 35.0f;
        p.material = beam;
    }
}

// The exhaust's smoke trails behind the bus as a drifting line, thin and dark
// at the pipe, wide and faded where it has drifted away.
void AddExhaust(eng::GameObject& bus) {
    eng::GameObject& exhaust = eng::GameObject::Create("Exhaust", &bus.transform());
    exhaust.transform().SetLocalPosition({0.8f, 0.4f, -6.1f});
    auto& line = exhaust.AddComponent<eng::LineRenderer>();
    line.material = eng::Material::Create("Smoke", eng::ShaderKind::Transparent);
    line.startWidth = 0.35f;
    line.endWidth = 2.4f;
    line.startColor = Color(0.22f, 0.22f, 0.24f, 0.8f);  // diesel soot at the pipe...
    line.endColor = Color(0.6f, 0.6f, 0.62f, 0.0f);      // ...thinning to haze
    // A coach's exhaust puffs harder than the trail's defaults: it climbs and spreads to be seen from the seat behind.
    auto& smoke = exhaust.AddComponent<game::LineRenderSmoke>();
    smoke.riseSpeed = 0.7f;
    smoke.spread = 0.45f;
}

// The conductor stands inside by the door and steps down beside it when it
// opens, clear of the passengers' way in: his own short path, set off from
// the boarding path's points, in the bus's frame.
// Offsets to the door's side are along kDoorSide.
constexpr float kDoorSide = game::models::BusModel::kDoorSide;
constexpr eng::Vector3 kKernekTopFromStair2{0.45f * kDoorSide, 0.0f, 1.1f};     // in the aisle, ahead of the door
constexpr eng::Vector3 kKernekStepFromStair1{0.0f, 0.0f, 0.35f};                // on the steps
constexpr eng::Vector3 kKernekBottomFromStair0{0.35f * kDoorSide, 0.0f, 1.2f};  // on the kerb, ahead of the door
constexpr float kKernekSpeed = 1.2f;                                 // m/s, unhurried on the steps
// His states by index: 1 on the way (short steps), 3 at the bottom waving the
// passengers in, 4 back at the top.
constexpr const char* kKernekClips[] = {"Idle", "Climb", "Climb", "Wave", "Idle"};

void AddKernek(eng::GameObject& bus, game::BusElementAssistant& state) {
    if (state.stair.size() < 3 || !state.stair[0] || !state.stair[1] || !state.stair[2]) return;
    auto point = [&](const char* name, const game::PassengerWaypoint& from, eng::Vector3 offset) -> game::PassengerWaypoint& {
        eng::GameObject& o = eng::GameObject::Create(name, &bus.transform());
        o.transform().SetLocalPosition(from.transform().localPosition() + offset);
        return o.AddComponent<game::PassengerWaypoint>();
    };
    auto& top = point("KernekTop", *state.stair[2], kKernekTopFromStair2);
    auto& step = point("KernekStep", *state.stair[1], kKernekStepFromStair1);
    auto& bottom = point("KernekBottom", *state.stair[0], kKernekBottomFromStair0);
    bottom.nextTargets.assign(1, step);
    step.nextTargets.assign(1, top);
    top.previousTarget.assign(1, step);
    step.previousTarget.assign(1, bottom);

    eng::GameObject& figure = game::models::PersonModel::Get(game::models::PersonKind::Conductor).Instantiate("Kernek", &bus.transform());
    figure.transform().SetLocalPosition(top.transform().localPosition());
    figure.transform().SetLocalEulerAngles({0.0f, 90.0f * kDoorSide, 0.0f});  // facing the door
    game::models::PersonModel::AddAnimator(figure, kKernekSpeed);
    auto& clips = figure.AddComponent<game::NPCAnimation>();
    for (const char* clip : kKernekClips) clips.clipName.emplace_back(clip);
    auto& kernek = figure.AddComponent<game::KernekBehaviour>();
    kernek.stairWaypoint = top;
    kernek.doorWaypoint = bottom;
    kernek.speed = kKernekSpeed;
}

void FollowWithMainCamera(eng::GameObject& bus, game::BusElementAssistant& state) {
    eng::GameObject* cam = eng::GameObject::Find("Main Camera");
    if (!cam) return;
    auto& follow = cam->AddComponent<eng::CarCamera>();
    follow.target = bus;
    follow.viewKey = eng::KeyCode::C;
    if (eng::Transform* eye = bus.transform().Find("CabinEye")) follow.cabinPoint = eye->gameObject();
    // The door view watches the passengers climb in from the kerb on the door's side.
    follow.doorOffset.x = std::fabs(follow.doorOffset.x) * kDoorSide;
    follow.doorLookAt.x = std::fabs(follow.doorLookAt.x) * kDoorSide;
    state.cam = follow;
}

}  // namespace

eng::GameObject& BuildPlayerBus(const PlayerBusPlacement& placement, eng::Image* fuelGauge) {
    eng::CarController& car = eng::BusRig::Build("Bus", placement.position);
    eng::GameObject& bus = car.gameObject();
    bus.transform().SetEulerAngles({0.0f, placement.headingDegrees, 0.0f});
    bus.tag = "Player";
    bus.layer = game::TrafficLayers::Player();  // traffic cars see it and stop behind it
    car.autoReverse = true;  // hold S at a standstill to back up
    car.engineKey = eng::KeyCode::I;
    // The coach model on the rig: wheels, door, wipers, seats and bodies.
    eng::Animator& door = game::models::BusAssembly::Assemble(bus);

    auto& state = bus.AddComponent<game::BusElementAssistant>();
    state.doorAnim = door;
    if (fuelGauge) state.fuelImg = *fuelGauge;
    game::models::BusAssembly::Wire(state, bus);
    bus.AddComponent<DoorKey>();
    AddKernek(bus, state);
    AddTicketParts(bus, state);

    AddHeadlightBeams(bus);
    WireBusControls(bus, state);
    AddExhaust(bus);
    FollowWithMainCamera(bus, state);
    bus.AddComponent<game::BusEngineSound>().cam = state.cam;
    return bus;
}

}  // namespace scenes
