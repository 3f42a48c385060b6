#include "scenes/PlayerBusControls.h"

#include <string>

#include "core/BusElementAssistant.h"
#include "core/EasySaveManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Projector.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/CarController.h"
#include "ui/LocalizationManager.h"
#include "vehicle/IndicatorFlasher.h"
#include "vehicle/SeinSound.h"
#include "vehicle/StrobeFlasher.h"
#include "vehicle/StrobeLightController.h"
#include "vehicle/StroboController.h"
#include "vehicle/WiperSound.h"
#include "world/models/BusModel.h"

namespace scenes {

namespace {

using eng::Color;
using eng::KeyCode;

// The game keys of the bus's buttons (the controls file binds keys and pad controls to them).
constexpr KeyCode kHornKey = KeyCode::H;
constexpr KeyCode kTelolet1Key = KeyCode::Alpha1;
constexpr KeyCode kTelolet2Key = KeyCode::Alpha2;
constexpr KeyCode kLightsKey = KeyCode::L;
constexpr KeyCode kSeinKiriKey = KeyCode::Q;
constexpr KeyCode kSeinKananKey = KeyCode::E;
constexpr KeyCode kHazardKey = KeyCode::Z;
constexpr KeyCode kWiperKey = KeyCode::V;
constexpr KeyCode kStroboKey = KeyCode::O;
constexpr KeyCode kAirBrakeKey = KeyCode::B;
constexpr KeyCode kSpokKey = KeyCode::N;
constexpr KeyCode kMirrorKey = KeyCode::M;
constexpr KeyCode kSpawnerKey = KeyCode::F4;
constexpr KeyCode kLanguageKey = KeyCode::F2;

// The air suspension sighs when the bus settles after a stop.
constexpr float kMovingSpeed = 5.0f;   // km/h: above this the bus counts as under way
constexpr float kSettledSpeed = 0.5f;  // km/h: below this it has come to rest

// The bus's buttons on the keyboard and gamepad, until the driving screen has them.
class BusControlKeys : public eng::Component {
public:
    void Update() override {
        auto* bus = GetComponent<game::BusElementAssistant>();
        if (!bus) return;
        using eng::Input;
        if (Input::GetKeyDown(kHornKey)) bus->KlaksonOn();
        if (Input::GetKeyDown(kTelolet1Key)) bus->Telolet1On();
        if (Input::GetKeyDown(kTelolet2Key)) bus->Telolet2On();
        if (Input::GetKeyDown(kLightsKey)) bus->ToggleLight();
        if (Input::GetKeyDown(kSeinKiriKey)) bus->ToggleSeinKiri();
        if (Input::GetKeyDown(kSeinKananKey)) bus->ToggleSeinKanan();
        if (Input::GetKeyDown(kHazardKey)) bus->ToggleEmergency();
        if (Input::GetKeyDown(kWiperKey)) game::BusElementAssistant::ToggleWiper();
        if (Input::GetKeyDown(kStroboKey)) bus->ToggleStrobo();
        if (Input::GetKeyDown(kAirBrakeKey)) bus->SetAirBrake();
        if (Input::GetKeyDown(kSpokKey)) bus->SetSpok2();
        if (Input::GetKeyDown(kSpawnerKey)) bus->ToggleSpawner();
        if (Input::GetKeyDown(kLanguageKey)) game::LocalizationManager::ToggleLocalization();
        if (Input::GetKeyDown(kMirrorKey)) {
            // The mirror view is a setting: it stays as the player left it.
            game::EasySaveManager::SetSpion(!game::EasySaveManager::Spion());
            if (bus->cam && bus->cam->IsCabinView()) bus->OnCabinView();
        }
        SighWhenSettled(*bus);
    }

private:
    void SighWhenSettled(game::BusElementAssistant& bus) {
        const float speed = bus.vehicle ? bus.vehicle->speed : 0.0f;
        if (speed > kMovingSpeed) underWay_ = true;
        if (underWay_ && speed < kSettledSpeed) {
            underWay_ = false;
            bus.SetSpok2();
        }
    }

    bool underWay_ = false;
};

eng::GameObject* Part(eng::GameObject& bus, const char* name) {
    eng::Transform* t = bus.transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}

void WireLights(eng::GameObject& bus, game::BusElementAssistant& state) {
    eng::GameObject* lights = Part(bus, "Lights");
    if (!lights) return;
    state.lights = *lights;
    for (int i = 0; i < lights->transform().childCount(); ++i) {
        eng::GameObject& child = lights->transform().GetChild(i)->gameObject();
        auto* beam = child.GetComponent<eng::Projector>();
        if (!beam) continue;
        (child.transform().localPosition().x < 0.0f ? state.lightLeft : state.lightRight) = *beam;
    }
    state.lampMaterial = game::models::BusModel::SharedMaterials().lamp;
    // The flares belong to the lamps: they glow only while the lights are on.
    for (auto [name, flare] : {std::pair{"LightFlare1", &state.lightFlare1}, std::pair{"LightFlare2", &state.lightFlare2}})
        if (eng::GameObject* p = Part(bus, name)) {
            p->transform().SetParent(&lights->transform());
            p->SetActive(true);
            *flare = *p;
        }
    // A new drive starts with the lights off (the lamp material is shared, so darken it too).
    lights->SetActive(false);
    state.lightIndex = 0;
    state.SetLampOn(false);
}

void WireIndicators(eng::GameObject& bus, game::BusElementAssistant& state) {
    struct Lamp {
        const char* name;
        eng::Ref<eng::GameObject>* field;
        bool clicks;
    };
    for (const Lamp& lamp : {Lamp{"SeinKiri", &state.seinKiri, true}, Lamp{"SeinKanan", &state.seinKanan, true},
                             Lamp{"BinarSeinKiri", &state.binarSeinKiri, false},
                             Lamp{"BinarSeinKanan", &state.binarSeinKanan, false}}) {
        eng::GameObject* p = Part(bus, lamp.name);
        if (!p) continue;
        if (lamp.clicks) p->AddComponent<game::SeinSound>();
        p->AddComponent<game::IndicatorFlasher>();
        *lamp.field = *p;
    }
}

// The wipers sweep together, so one blade swishes for both, at each end of its sweep.
constexpr float kWiperUpAt = 0.0f, kWiperDownAt = 0.5f;  // normalised times of the "Wiper" sweep

void WireWipers(eng::GameObject& bus, game::BusElementAssistant& state) {
    if (eng::GameObject* p = Part(bus, "WiperL")) {
        state.wiperAnim = p->GetComponent<eng::Animator>();
        auto& swish = p->AddComponent<game::WiperSound>();
        if (state.wiperAnim && state.wiperAnim->HasState("Wiper")) {
            state.wiperAnim->AddEvent("Wiper", kWiperUpAt, [&swish] { swish.WiperUp(); });
            state.wiperAnim->AddEvent("Wiper", kWiperDownAt, [&swish] { swish.WiperDown(); });
        }
    }
    if (eng::GameObject* p = Part(bus, "WiperR"))
        if (auto* anim = p->GetComponent<eng::Animator>()) state.extraWiperAnims.emplace_back(*anim);
}

// The strobe set: a glowing particle at each strobe point, flashed by the
// pattern the fitted strobe chooses, in its colour (the particles' material
// takes the tint; the lamps themselves stay white).
constexpr float kStrobeGlowSize = 0.6f;  // metres across a lit lamp's glow

void WireStrobe(eng::GameObject& bus, game::BusElementAssistant& state) {
    eng::GameObject* strobo = Part(bus, "Strobo");
    if (!strobo) return;
    auto glowMaterial = eng::Material::Create("StrobeLamp", eng::ShaderKind::Additive);
    eng::GameObject& glow = eng::GameObject::Create("StrobeParticles", &strobo->transform(), false);
    auto& particles = glow.AddComponent<eng::ParticleSystem>();
    particles.playOnAwake = false;
    particles.emissionRate = 0.0f;
    particles.simulationSpace = eng::SimulationSpace::Local;
    particles.material = glowMaterial;
    // The patterns' animator is made here, not by the flasher when it wakes, so the controller holds it now.
    auto& patterns = strobo->AddComponent<eng::Animator>();
    patterns.AddParameter(game::StroboController::kVariation, eng::AnimatorParameterType::Int);
    auto& lamps = strobo->AddComponent<game::StrobeLightController>();
    for (int i = 0; i < strobo->transform().childCount(); ++i) {
        const eng::GameObject& point = strobo->transform().GetChild(i)->gameObject();
        if (point.name.rfind("Strobe", 0) != 0 || &point == &glow) continue;
        lamps.decalData.push_back({.position = point.transform().localPosition(), .size = kStrobeGlowSize});
    }
    lamps.maxDecal = static_cast<int32_t>(lamps.decalData.size());
    lamps.colorGradient.SetKeys({{Color(1.0f, 0.15f, 0.1f), 0.0f}, {Color(1.0f, 1.0f, 1.0f), 0.5f}, {Color(0.2f, 0.45f, 1.0f), 1.0f}});
    strobo->AddComponent<game::StrobeFlasher>().lamps = lamps;
    auto& controller = strobo->AddComponent<game::StroboController>();
    controller.strobeListMat = glowMaterial;
    controller.strobeListColor = {Color(1.0f, 1.0f, 1.0f), Color(0.2f, 0.45f, 1.0f), Color(1.0f, 0.15f, 0.1f),
                                  Color(1.0f, 0.65f, 0.1f), Color(0.3f, 1.0f, 0.4f), Color(0.8f, 0.3f, 1.0f)};
    controller.stroboAnim.emplace_back(patterns);
    state.strobo = *strobo;
    state.stroboController = controller;
}

// The driver's side mirror as a small view in the corner of the screen,
// looking back along the bus from the mirror on his side; shown in the cabin view.
void AddMirrorView(eng::GameObject& bus, game::BusElementAssistant& state) {
    constexpr float kDriverSide = game::models::BusModel::kDriverSide;
    eng::GameObject* spion = Part(bus, kDriverSide > 0.0f ? "SpionR" : "SpionL");
    eng::GameObject& view = eng::GameObject::Create("SideMirror", spion ? &spion->transform() : &bus.transform(), false);
    view.transform().SetLocalPosition({0.15f * kDriverSide, 0.0f, 0.0f});
    view.transform().SetLocalEulerAngles({4.0f, 180.0f - 4.0f * kDriverSide, 0.0f});
    auto& camera = view.AddComponent<eng::Camera>();
    camera.rect = {kDriverSide > 0.0f ? 0.5f : 0.02f, 0.52f, 0.26f, 0.2f};  // on the mirror's side, clear of the buttons
    camera.depth = 1.0f;
    camera.fieldOfView = 30.0f;
    camera.farClipPlane = 300.0f;
    state.sideMirror = view;
}

// Markers for the traffic spawn and removal zones that follow the bus; the
// traffic manager binds to them when the city has traffic.
void AddSpawnerZones(eng::GameObject& bus, game::BusElementAssistant& state) {
    eng::GameObject& add = eng::GameObject::Create("SpawnerAdd", &bus.transform());
    eng::GameObject& remove = eng::GameObject::Create("SpawnerRemove", &bus.transform());
    state.spawnerAdd = add;
    state.spawnerRemove = remove;
}

}  // namespace

void WireBusControls(eng::GameObject& bus, game::BusElementAssistant& state) {
    WireLights(bus, state);
    WireIndicators(bus, state);
    WireWipers(bus, state);
    WireStrobe(bus, state);
    AddMirrorView(bus, state);
    AddSpawnerZones(bus, state);
    bus.AddComponent<BusControlKeys>();
}

}  // namespace scenes
