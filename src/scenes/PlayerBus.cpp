#include "scenes/PlayerBus.h"

#include "scenes/PlayerBusControls.h"

#include "core/BusElementAssistant.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Projector.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/BusRig.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/CarController.h"
#include "world/models/BusAssembly.h"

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

void AddExhaust(eng::GameObject& bus) {
    eng::GameObject& exhaust = eng::GameObject::Create("Exhaust", &bus.transform());
    exhaust.transform().SetLocalPosition({0.8f, 0.4f, -6.1f});
    exhaust.transform().SetLocalEulerAngles({-60.0f, 180.0f, 0.0f});
    auto& smoke = exhaust.AddComponent<eng::ParticleSystem>();
    smoke.startColor = Color(0.55f, 0.55f, 0.58f, 0.6f);
    smoke.startSize = 0.7f;
    smoke.startSpeed = 1.2f;
    smoke.startLifetime = 2.5f;
    smoke.emissionRate = 12.0f;
    smoke.shapeRadius = 0.1f;
    smoke.simulationSpace = eng::SimulationSpace::World;
}

void FollowWithMainCamera(eng::GameObject& bus, game::BusElementAssistant& state) {
    eng::GameObject* cam = eng::GameObject::Find("Main Camera");
    if (!cam) return;
    auto& follow = cam->AddComponent<eng::CarCamera>();
    follow.target = bus;
    follow.viewKey = eng::KeyCode::C;
    if (eng::Transform* eye = bus.transform().Find("CabinEye")) follow.cabinPoint = eye->gameObject();
    state.cam = follow;
}

}  // namespace

eng::GameObject& BuildPlayerBus(const PlayerBusPlacement& placement, eng::Image* fuelGauge) {
    eng::CarController& car = eng::BusRig::Build("Bus", placement.position);
    eng::GameObject& bus = car.gameObject();
    bus.transform().SetEulerAngles({0.0f, placement.headingDegrees, 0.0f});
    bus.tag = "Player";
    car.autoReverse = true;  // hold S at a standstill to back up
    car.engineKey = eng::KeyCode::I;
    // The coach model on the rig: wheels, door, wipers, seats and bodies.
    eng::Animator& door = game::models::BusAssembly::Assemble(bus);

    auto& state = bus.AddComponent<game::BusElementAssistant>();
    state.doorAnim = door;
    if (fuelGauge) state.fuelImg = *fuelGauge;
    game::models::BusAssembly::Wire(state, bus);
    bus.AddComponent<DoorKey>();

    AddHeadlightBeams(bus);
    WireBusControls(bus, state);
    AddExhaust(bus);
    FollowWithMainCamera(bus, state);
    return bus;
}

}  // namespace scenes
