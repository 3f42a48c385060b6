// The Showroom: a small lot to see and try the engine's parts before the cities
// exist: a lit ground and boxes, a bus body in its livery with a swinging door
// and wipers, a barrier arm, exhaust smoke, headlight beams, and a canvas with
// a title, a fuel gauge and a horn button.
#include <memory>

#include "platform/audio/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Projector.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace scenes {

namespace {

using eng::Color;
using eng::Color32;
using eng::Vector3;

// Alternates an animator between two states, so the lot shows its motions.
class StateCycler : public eng::Component {
public:
    std::string first = "Open";
    std::string second = "Close";
    float hold = 2.5f;

    void OnEnable() override { StartRoutine("Cycle", Cycle()); }

private:
    eng::Routine Cycle() {
        for (;;) {
            if (auto* a = GetComponent<eng::Animator>()) a->Play(first);
            co_await eng::Wait(hold);
            if (auto* a = GetComponent<eng::Animator>()) a->Play(second);
            co_await eng::Wait(hold);
        }
    }
};

std::shared_ptr<eng::Material> Lit(const char* name, Color c) {
    auto m = eng::Material::Create(name, eng::ShaderKind::Lit);
    m->color = c;
    return m;
}

eng::GameObject& Solid(const char* name, std::shared_ptr<eng::Mesh> mesh, std::shared_ptr<eng::Material> material,
                       Vector3 position, Vector3 scale = eng::Vec::one, eng::Transform* parent = nullptr) {
    eng::GameObject& o = eng::GameObject::Create(name, parent);
    if (parent)
        o.transform().SetLocalPosition(position);
    else
        o.transform().SetPosition(position);
    o.transform().SetLocalScale(scale);
    auto& r = o.AddComponent<eng::MeshRenderer>();
    r.mesh = std::move(mesh);
    r.SetSharedMaterial(std::move(material));
    return o;
}

// Asphalt with painted bays, made in code.
std::shared_ptr<eng::Texture> LotTexture() {
    auto t = eng::Texture::Create(128, 128, Color32(70, 74, 78));
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            if ((x * 7 + y * 13) % 17 == 0) t->SetPixel(x, y, Color32(82, 86, 90));
    t->FillRect(0, 0, 3, 128, Color32(230, 230, 220));
    t->Apply();
    return t;
}

// The intercity livery: white body, a red and blue sweep, dark window band.
std::shared_ptr<eng::Texture> LiveryTexture() {
    auto t = eng::Texture::Create(64, 64, Color32(240, 240, 236));
    t->FillRect(0, 36, 64, 16, Color32(30, 40, 55));
    t->FillRect(0, 14, 64, 6, Color32(200, 30, 40));
    t->FillRect(0, 8, 64, 4, Color32(20, 70, 170));
    t->Apply();
    return t;
}

void BuildLot() {
    eng::RenderSettings::ambientLight = Color(0.42f, 0.45f, 0.52f);
    eng::RenderSettings::fog = true;
    eng::RenderSettings::fogMode = eng::FogMode::Linear;
    eng::RenderSettings::fogStartDistance = 60.0f;
    eng::RenderSettings::fogEndDistance = 260.0f;
    eng::RenderSettings::fogColor = Color(0.72f, 0.8f, 0.88f);
    auto sky = eng::Material::Create("Sky", eng::ShaderKind::Sky);
    sky->color = Color(0.45f, 0.65f, 0.92f);
    sky->SetFloat("_Blend", 0.0f);
    eng::RenderSettings::skybox = sky;

    eng::GameObject& cam = eng::GameObject::Create("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().SetPosition({12.0f, 4.5f, 26.0f});
    cam.transform().LookAt(Vector3(-1.0f, 1.0f, 10.0f));
    cam.AddComponent<eng::Camera>().farClipPlane = 400.0f;

    eng::GameObject& sun = eng::GameObject::Create("Sun");
    sun.transform().SetEulerAngles({50.0f, 30.0f, 0.0f});
    auto& light = sun.AddComponent<eng::Light>();
    light.type = eng::LightType::Directional;
    light.color = Color(1.0f, 0.96f, 0.88f);
    light.intensity = 0.9f;

    auto ground = eng::Material::Create("Lot", eng::ShaderKind::Lit);
    ground->mainTexture = LotTexture();
    ground->textureScale = {40.0f, 40.0f};
    Solid("Ground", eng::Mesh::Plane(400.0f, 400.0f), ground, {0, 0, 0});

    auto box = eng::Mesh::Box();
    const Color colours[] = {{0.85f, 0.3f, 0.25f}, {0.25f, 0.55f, 0.85f}, {0.95f, 0.8f, 0.2f}, {0.3f, 0.7f, 0.4f}};
    for (int i = 0; i < 8; ++i) {
        const float x = -14.0f + 4.0f * float(i);
        Solid("Crate", box, Lit("Crate", colours[i % 4]), {x, 0.75f, -6.0f}, {2.0f, 1.5f, 2.0f});
    }
    Solid("Shelter", box, Lit("Shelter", {0.6f, 0.62f, 0.66f}), {9.0f, 3.0f, 4.0f}, {6.0f, 0.2f, 3.0f});
    for (float x : {6.5f, 11.5f}) Solid("Post", box, Lit("Post", {0.3f, 0.3f, 0.32f}), {x, 1.5f, 4.0f}, {0.2f, 3.0f, 0.2f});
}

void BuildBus() {
    eng::GameObject& bus = eng::GameObject::Create("Bus");
    bus.transform().SetPosition({0.0f, 0.0f, 6.0f});
    auto livery = eng::Material::Create("Livery", eng::ShaderKind::Lit);
    livery->mainTexture = LiveryTexture();
    auto box = eng::Mesh::Box();
    Solid("Body", box, livery, {0.0f, 2.0f, 0.0f}, {2.5f, 3.0f, 12.0f}, &bus.transform());
    auto tyre = Lit("Tyre", {0.08f, 0.08f, 0.08f});
    auto wheel = eng::Mesh::Cylinder(0.5f, 0.4f);
    for (float z : {-4.0f, 4.0f})
        for (float x : {-1.2f, 1.2f}) {
            auto& w = Solid("Wheel", wheel, tyre, {x, 0.5f, z}, eng::Vec::one, &bus.transform());
            w.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
        }

    // The front door swings on its hinge by the windscreen.
    eng::GameObject& hinge = eng::GameObject::Create("DoorHinge", &bus.transform());
    hinge.transform().SetLocalPosition({1.26f, 1.6f, 5.6f});
    Solid("Door", box, Lit("Door", {0.2f, 0.25f, 0.3f}), {0.0f, 0.0f, -0.5f}, {0.05f, 2.2f, 1.0f}, &hinge.transform());
    auto& door = hinge.AddComponent<eng::Animator>();
    door.AddState("Close", 0.8f);
    door.AddState("Open", 0.8f);
    hinge.AddComponent<StateCycler>();

    eng::GameObject& wiper = eng::GameObject::Create("Wiper", &bus.transform());
    wiper.transform().SetLocalPosition({0.0f, 2.2f, 6.02f});
    Solid("Blade", box, Lit("Blade", {0.05f, 0.05f, 0.05f}), {0.0f, 0.45f, 0.0f}, {0.05f, 0.9f, 0.05f},
          &wiper.transform());
    wiper.AddComponent<eng::Animator>().AddState("Wiper", 1.2f, true);

    // Headlight beams on the lot ahead.
    auto beam = eng::Material::Create("Beam", eng::ShaderKind::Additive);
    beam->color = Color(1.0f, 0.95f, 0.75f, 0.8f);
    for (float x : {-0.9f, 0.9f}) {
        eng::GameObject& lamp = eng::GameObject::Create("Headlight", &bus.transform());
        lamp.transform().SetLocalPosition({x, 1.0f, 6.05f});
        lamp.transform().SetLocalEulerAngles({12.0f, 0.0f, 0.0f});
        auto& p = lamp.AddComponent<eng::Projector>();
        p.farClipPlane = 25.0f;
        p.fieldOfView = 35.0f;
        p.material = beam;
    }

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

    eng::GameObject& gate = eng::GameObject::Create("Plang");
    gate.transform().SetPosition({-9.0f, 1.1f, 14.0f});
    Solid("Arm", box, Lit("Arm", {0.9f, 0.15f, 0.1f}), {2.5f, 0.0f, 0.0f}, {5.0f, 0.15f, 0.15f}, &gate.transform());
    auto& arm = gate.AddComponent<eng::Animator>();
    arm.AddState("Down", 1.5f);
    arm.AddState("Up", 1.5f);
    auto& cycle = gate.AddComponent<StateCycler>();
    cycle.first = "Up";
    cycle.second = "Down";
    cycle.hold = 3.0f;

    // The bay the bus stands in.
    eng::GameObject& bay = eng::GameObject::Create("Bay");
    auto& line = bay.AddComponent<eng::LineRenderer>();
    const Vector3 corners[] = {{-2.2f, 0.02f, -1.0f}, {-2.2f, 0.02f, 13.0f}, {2.2f, 0.02f, 13.0f}, {2.2f, 0.02f, -1.0f}};
    line.SetPositions(corners);
    line.loop = true;
    line.SetWidth(0.15f);
    line.SetColor(Color(0.95f, 0.85f, 0.2f));
}

void BuildCanvas() {
    eng::GameObject& root = eng::GameObject::Create("Canvas");
    auto& canvas = root.AddComponent<eng::Canvas>();
    canvas.referenceResolution = {1280.0f, 720.0f};
    canvas.matchWidthOrHeight = 0.5f;

    eng::GameObject& title = eng::GameObject::Create("Title", &root.transform());
    auto& titleRect = title.AddComponent<eng::RectTransform>();
    titleRect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    titleRect.pivot = {0.0f, 1.0f};
    titleRect.anchoredPosition = {32.0f, -24.0f};
    titleRect.sizeDelta = {700.0f, 60.0f};
    auto& titleText = title.AddComponent<eng::Text>();
    titleText.text = "Halte <color=#FFC020>Showroom</color>";
    titleText.fontSize = 40;
    titleText.color = Color::White();

    // A fuel gauge: a dark track and a green bar filled to the level.
    eng::GameObject& gauge = eng::GameObject::Create("FuelGauge", &root.transform());
    auto& gaugeRect = gauge.AddComponent<eng::RectTransform>();
    gaugeRect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    gaugeRect.pivot = {1.0f, 1.0f};
    gaugeRect.anchoredPosition = {-40.0f, -32.0f};
    gaugeRect.sizeDelta = {320.0f, 28.0f};
    gauge.AddComponent<eng::Image>().color = Color(0.12f, 0.12f, 0.14f, 0.9f);
    eng::GameObject& level = eng::GameObject::Create("FuelLevel", &gauge.transform());
    auto& levelRect = level.AddComponent<eng::RectTransform>();
    levelRect.Stretch();
    levelRect.sizeDelta = {0.0f, 0.0f};
    auto& bar = level.AddComponent<eng::Image>();
    bar.color = Color(0.2f, 0.8f, 0.3f);
    bar.type = eng::ImageType::Filled;
    bar.fillMethod = eng::FillMethod::Horizontal;
    bar.fillAmount = 0.6f;

    eng::GameObject& button = eng::GameObject::Create("HornButton", &root.transform());
    auto& rect = button.AddComponent<eng::RectTransform>();
    rect.SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    rect.pivot = {1.0f, 0.0f};
    rect.anchoredPosition = {-40.0f, 40.0f};
    rect.sizeDelta = {280.0f, 96.0f};
    auto& image = button.AddComponent<eng::Image>();
    image.color = Color(0.95f, 0.45f, 0.08f);
    auto& b = button.AddComponent<eng::Button>();
    b.onClick.AddPersistent([] { eng::Audio::Play("Klakson-1"); });

    eng::GameObject& label = eng::GameObject::Create("Label", &button.transform());
    auto& labelRect = label.AddComponent<eng::RectTransform>();
    labelRect.Stretch();
    labelRect.sizeDelta = {0.0f, 0.0f};
    auto& text = label.AddComponent<eng::Text>();
    text.text = "Klakson";
    text.fontSize = 36;
    text.alignment = eng::TextAnchor::MiddleCenter;
    text.color = Color::White();
}

void BuildShowroom(eng::Scene&) {
    BuildLot();
    BuildBus();
    BuildCanvas();
}

eng::SceneRegistration showroom("Showroom", &BuildShowroom);

}  // namespace

}  // namespace scenes
