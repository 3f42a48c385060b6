#include "scenes/TicketScene.h"

#include "core/BusElementAssistant.h"
#include "core/NPCAnimation.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/vehicle/BusRig.h"
#include "road/PoliceBehaviour.h"
#include "road/RoadLayers.h"
#include "road/TilangDetector.h"
#include "world/models/MeshKit.h"
#include "world/models/Palette.h"
#include "world/models/PersonModel.h"

namespace scenes {

namespace {

using eng::Color;
using eng::Vector3;

// The sensor: a box just inside the bus's nose, so what the detectors see is the front crossing the line.
constexpr Vector3 kSensorSize{2.0f, 1.0f, 1.0f};
constexpr float kSensorHeight = 1.5f;
// The ticket scene's own frame (it stands 2 m left of the bus and 5.5 m ahead of its
// centre): the officer starts a few steps ahead of the driver's window and walks back to it.
constexpr Vector3 kOfficerHome{0.0f, 0.0f, 4.0f};
constexpr Vector3 kCones[] = {{-0.7f, 0.0f, 2.5f}, {-0.7f, 0.0f, 6.5f}, {-0.7f, 0.0f, 10.5f}};
constexpr float kOfficerSpeed = 2.0f;  // m/s
// His states by index: 0 standing at the window, 1 walking.
constexpr const char* kOfficerClips[] = {"Idle", "Walk"};

const game::models::Model& Cone() {
    static const game::models::Model cone = [] {
        game::models::Model m;
        game::models::MeshKit k;
        k.SetColor(Color(0.95f, 0.4f, 0.05f));
        k.Box({0.0f, 0.015f, 0.0f}, {0.4f, 0.03f, 0.4f});
        k.Cone({0.0f, 0.03f, 0.0f}, {0.0f, 0.7f, 0.0f}, 0.16f, 0.03f, 10);
        k.SetColor(game::models::colors::kWhite);
        k.Cylinder({0.0f, 0.36f, 0.0f}, {0.0f, 0.46f, 0.0f}, 0.1f, 10);  // the reflective band
        m.Add("Cone", k.Build("TrafficCone"), game::models::Palette::Flat());
        return m;
    }();
    return cone;
}

void AddSensor(eng::GameObject& bus) {
    eng::GameObject& sensor = eng::GameObject::Create("TilangSensor", &bus.transform());
    sensor.tag = game::TilangDetector::kLampTag;
    sensor.layer = game::RoadLayers::TilangSensor();
    sensor.transform().SetLocalPosition({0.0f, kSensorHeight, eng::BusRig::kLength * 0.5f - kSensorSize.z * 0.5f});
    auto& box = sensor.AddComponent<eng::BoxCollider>();
    box.isTrigger = true;
    box.size = kSensorSize;
}

void AddTicketScene(eng::GameObject& bus, game::BusElementAssistant& state) {
    eng::GameObject& scene = eng::GameObject::Create("SceneTilang", &bus.transform(), false);
    eng::GameObject& officer =
        game::models::PersonModel::Get(game::models::PersonKind::Officer).Instantiate("Polisi", &scene.transform());
    officer.transform().SetLocalPosition(kOfficerHome);
    officer.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    game::models::PersonModel::AddAnimator(officer, kOfficerSpeed);
    auto& clips = officer.AddComponent<game::NPCAnimation>();
    for (const char* clip : kOfficerClips) clips.clipName.emplace_back(clip);
    officer.AddComponent<game::PoliceBehaviour>().speed = kOfficerSpeed;
    for (const Vector3& at : kCones) Cone().Instantiate("Cone", &scene.transform()).transform().SetLocalPosition(at);
    state.sceneTilangGO = scene;
}

}  // namespace

void AddTicketParts(eng::GameObject& bus, game::BusElementAssistant& state) {
    AddSensor(bus);
    AddTicketScene(bus, state);
}

}  // namespace scenes
