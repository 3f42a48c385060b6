// The Gallery: every model of the game on a slowly turning stand with its name
// beside it, so the whole set can be looked at in one place. The people play
// their animations (walk, wave, cheer, sit, the officer's stop signal), the
// bus opens its door and flashes its hazards. N and B (or the right and left
// arrows) fly the camera from model to model; O (or up) returns to the overview.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneNames.h"
#include "world/models/BusModel.h"
#include "world/models/ModelCatalog.h"
#include "world/models/ModelTextures.h"
#include "world/models/Palette.h"
#include "world/models/PersonModel.h"

namespace scenes {

namespace {

using eng::Color;
using eng::Vector3;
using game::models::CatalogEntry;
using game::models::ModelGroup;

constexpr float kRowWidth = 64.0f;         // m before a row wraps
constexpr float kGap = 1.2f;               // m between neighbouring stands
constexpr float kTurnDegreesPerSecond = 18.0f;
constexpr float kLargestTurning = 9.0f;    // m: bigger things (terminal, train) stand still
constexpr float kLabelFontSize = 13.0f;
constexpr float kCameraEase = 3.0f;        // 1/s: how quickly the camera settles on a model
constexpr float kCloseLabelHeight = 48.0f;  // canvas units above the bottom edge
constexpr float kBackingAlpha = 0.45f;     // the dark tag behind a name, so white names read on white buses
constexpr float kCharacterWidth = 0.56f;   // of the font size, for sizing a tag to its name

// Turns its object about the up axis.
class Turntable : public eng::Component {
public:
    float degreesPerSecond = kTurnDegreesPerSecond;
    void Update() override { transform().Rotate({0.0f, degreesPerSecond * eng::Time::deltaTime, 0.0f}); }
};

// The camera: an overview of everything, or a close look at one stand.
class GalleryTour : public eng::Component {
public:
    struct Stop {
        eng::Ref<eng::GameObject> stand;
        float radius = 1.0f, height = 1.0f;
    };
    std::vector<Stop> stops;
    Vector3 overviewPosition{0.0f}, overviewTarget{0.0f};
    int current = -1;  // -1: the overview

    void Start() override { Jump(); }
    void Update() override {
        const int before = current;
        const int n = int(stops.size());
        if (Pressed(eng::KeyCode::N, eng::KeyCode::RightArrow)) current = current + 1 >= n ? -1 : current + 1;
        if (Pressed(eng::KeyCode::B, eng::KeyCode::LeftArrow)) current = current - 1 < -1 ? n - 1 : current - 1;
        if (Pressed(eng::KeyCode::O, eng::KeyCode::UpArrow)) current = -1;
        if (current != before) Jump();
        Vector3 position, look;
        Aim(position, look);
        const float k = 1.0f - std::exp(-kCameraEase * eng::Time::unscaledDeltaTime);
        smoothPosition_ += (position - smoothPosition_) * k;
        smoothLook_ += (look - smoothLook_) * k;
        transform().SetPosition(smoothPosition_);
        transform().LookAt(smoothLook_);
    }

private:
    static bool Pressed(eng::KeyCode key, eng::KeyCode arrow) {
        return eng::Input::GetKeyDown(key) || eng::Input::GetKeyDown(arrow);
    }
    void Aim(Vector3& position, Vector3& look) const {
        if (current < 0 || current >= int(stops.size()) || !stops[size_t(current)].stand) {
            position = overviewPosition;
            look = overviewTarget;
            return;
        }
        const Stop& s = stops[size_t(current)];
        const Vector3 at = s.stand->transform().position();
        look = at + Vector3(0.0f, s.height * 0.45f, 0.0f);
        // Far enough to see all of it, tall things (lamps, lights, palms) included.
        const float distance = std::max(2.5f, std::max(s.radius * 2.2f, s.height * 1.3f));
        position = look + glm::normalize(Vector3(0.6f, 0.45f, 1.0f)) * distance;
    }
    void Jump() {
        Aim(smoothPosition_, smoothLook_);
        transform().SetPosition(smoothPosition_);
        transform().LookAt(smoothLook_);
    }
    Vector3 smoothPosition_{0.0f}, smoothLook_{0.0f};
};

// Keeps a screen label (a dark tag with the name on it) over a point of the world.
class GalleryLabel : public eng::Component {
public:
    eng::Ref<eng::GameObject> target;
    eng::Ref<eng::Canvas> canvas;
    eng::Ref<eng::Text> text;
    eng::Ref<GalleryTour> tour;
    int stop = 0;  // this label's place in the tour
    float height = 2.0f;

    void LateUpdate() override {
        eng::GameObject* t = target.get();
        eng::Canvas* c = canvas.get();
        eng::Camera* cam = eng::Camera::main();
        auto* rect = GetComponent<eng::RectTransform>();
        auto* backing = GetComponent<eng::Image>();
        if (!t || !c || !cam || !rect || !text || !backing) return;
        const Vector3 screen = cam->WorldToScreenPoint(t->transform().position() + Vector3(0.0f, height, 0.0f));
        // In a close look only the model looked at keeps its name, so others' tags do not cover it.
        const bool looked = !tour || tour->current < 0 || tour->current == stop;
        const bool ahead = screen.z > 0.0f && looked;
        text->color.a = ahead ? 1.0f : 0.0f;
        backing->color.a = ahead ? kBackingAlpha : 0.0f;
        const float scale = std::max(c->scaleFactor(), 1e-3f);
        rect->anchoredPosition = {screen.x / scale, screen.y / scale};
        // The model looked at close has its name at the foot of the screen, clear of the model.
        if (tour && tour->current == stop) rect->anchoredPosition = {c->rect().width * 0.5f, kCloseLabelHeight};
    }
};

// Plays an animator's two states in turn (the bus door).
class Alternate : public eng::Component {
public:
    float hold = 2.5f;
    void OnEnable() override { StartRoutine("Alternate", Cycle()); }

private:
    eng::Routine Cycle() {
        for (;;) {
            if (auto* a = GetComponent<eng::Animator>()) {
                a->SetFloat("speed", 1.0f);
                a->Play("Door", 0, 0.0f);
            }
            co_await eng::Wait(hold);
            if (auto* a = GetComponent<eng::Animator>()) {
                a->SetFloat("speed", -1.0f);
                a->Play("Door", 0, 1.0f);
            }
            co_await eng::Wait(hold);
        }
    }
};

// Flashes the bus's hazard lamps.
class Hazards : public eng::Component {
public:
    eng::Ref<eng::GameObject> left, right;
    void OnEnable() override { InvokeRepeating("Flash", 0.0f, 0.5f, [this] { Flash(); }); }

private:
    void Flash() {
        on_ = !on_;
        if (left) left->SetActive(on_);
        if (right) right->SetActive(on_);
    }
    bool on_ = false;
};

void BuildStage() {
    eng::RenderSettings::ambientLight = Color(0.5f, 0.52f, 0.58f);
    eng::RenderSettings::fog = false;
    auto sky = eng::Material::Create("Sky", eng::ShaderKind::Sky);
    sky->color = Color(0.55f, 0.72f, 0.93f);
    sky->SetFloat("_Blend", 0.0f);
    eng::RenderSettings::skybox = sky;
    eng::GameObject& sun = eng::GameObject::Create("Sun");
    sun.transform().SetEulerAngles({48.0f, 35.0f, 0.0f});
    auto& light = sun.AddComponent<eng::Light>();
    light.type = eng::LightType::Directional;
    light.color = Color(1.0f, 0.96f, 0.9f);
    light.intensity = 0.85f;
    auto ground = eng::Material::Create("GalleryFloor", eng::ShaderKind::Lit);
    ground->color = Color(0.5f, 0.55f, 0.5f);
    eng::GameObject& floor = eng::GameObject::Create("Floor");
    floor.AddComponent<eng::MeshRenderer>().mesh = eng::Mesh::Plane(600.0f, 600.0f);
    floor.GetComponent<eng::MeshRenderer>()->SetSharedMaterial(ground);
}

// What each figure does on its stand.
void Animate(eng::GameObject& figure, const CatalogEntry& e, int index) {
    using game::models::PersonModel;
    eng::Animator& a = PersonModel::AddAnimator(figure, 1.2f);
    const char* name = e.name.c_str();
    std::string_view state = index % 3 == 0 ? "Walk" : index % 3 == 1 ? "Idle" : "Wave";
    if (std::string_view(name).rfind("Child", 0) == 0) state = "Cheer";
    if (std::string_view(name) == "Police officer") state = "Signal";
    if (std::string_view(name) == "Conductor") state = "Wave";
    if (std::string_view(name) == "Passenger (woman) 2") state = "Sit";
    a.Play(state);
    if (state == "Sit") {
        static const auto seat = eng::Mesh::Box({0.5f, 0.5f, 0.5f});
        eng::GameObject& stool = eng::GameObject::Create("Stool", &figure.transform());
        stool.transform().SetLocalPosition({0.0f, 0.25f, -0.05f});
        auto& r = stool.AddComponent<eng::MeshRenderer>();
        r.mesh = seat;
        r.SetSharedMaterial(game::models::Palette::Flat());
    }
}

// The bus moves what it can: door, wipers, hazards.
void Animate(eng::GameObject& bus) {
    if (eng::Transform* hinge = bus.transform().Find("DoorHinge")) {
        auto& door = hinge->gameObject().AddComponent<eng::Animator>();
        door.AddParameter("speed", eng::AnimatorParameterType::Float);
        door.AddState("Door", 0.8f).speedParameter = "speed";
        hinge->gameObject().AddComponent<Alternate>();
    }
    for (const char* w : {"WiperL", "WiperR"})
        if (eng::Transform* t = bus.transform().Find(w)) t->gameObject().AddComponent<eng::Animator>().AddState("Wiper", 1.2f, true);
    auto& hazards = bus.AddComponent<Hazards>();
    if (eng::Transform* t = bus.transform().Find("SeinKiri")) hazards.left = t->gameObject();
    if (eng::Transform* t = bus.transform().Find("SeinKanan")) hazards.right = t->gameObject();
}

// A second bus in the double-decker body and another livery, on materials of its own.
void DressDoubleDecker(eng::GameObject& bus) {
    const auto& shared = game::models::BusModel::SharedMaterials();
    auto livery = shared.livery->Clone();
    auto kaca = shared.kaca->Clone();
    const auto& liveries = game::models::ModelTextures::Liveries();
    livery->mainTexture = kaca->mainTexture = liveries[3 % liveries.size()];
    std::vector<eng::Transform*> open = {&bus.transform()};
    while (!open.empty()) {
        eng::Transform* t = open.back();
        open.pop_back();
        for (int i = 0; i < t->childCount(); ++i) open.push_back(t->GetChild(i));
        if (auto* r = t->gameObject().GetComponent<eng::MeshRenderer>()) {
            if (r->sharedMaterial() == shared.livery.get()) r->SetSharedMaterial(livery);
            if (r->sharedMaterial() == shared.kaca.get()) r->SetSharedMaterial(kaca);
        }
    }
    if (eng::Transform* shd = bus.transform().Find("BodySHD")) shd->gameObject().SetActive(false);
    auto& body = bus.AddComponent<game::models::DoubleDeckerSwitch>();
    if (eng::Transform* t = bus.transform().Find("BodySHD")) body.bodySHD = t->gameObject();
    if (eng::Transform* t = bus.transform().Find("BodySDD")) body.bodySDD = t->gameObject();
    if (eng::Transform* t = bus.transform().Find("FrontBumper"))
        t->gameObject().GetComponent<eng::MeshFilter>()->sharedMesh = game::models::BusModel::FrontBumpers()[2];
}

void BuildGallery(eng::Scene&) {
    BuildStage();
    eng::GameObject& canvasObject = eng::GameObject::Create("Canvas");
    auto& canvas = canvasObject.AddComponent<eng::Canvas>();
    canvas.referenceResolution = {1280.0f, 720.0f};
    canvas.matchWidthOrHeight = 0.5f;

    eng::GameObject& cam = eng::GameObject::Create("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<eng::Camera>().farClipPlane = 500.0f;
    auto& tour = cam.AddComponent<GalleryTour>();

    // The double-decker shows as a second bus entry.
    std::vector<CatalogEntry> entries = game::models::ModelCatalog::All();
    entries.insert(entries.begin() + 1, CatalogEntry{"Intercity bus (SDD)", ModelGroup::Bus, entries.front().model, 1});

    float x = 0.0f, z = 0.0f, rowDepth = 0.0f;
    ModelGroup group = entries.front().group;
    std::vector<std::pair<eng::GameObject*, float>> row;
    auto finishRow = [&] {
        // Centre the row on x = 0.
        const float shift = x * 0.5f;
        for (auto& [stand, r] : row) stand->transform().Translate({shift, 0.0f, 0.0f}, false);
        row.clear();
        z -= rowDepth + kGap * 3.0f;
        x = 0.0f;
        rowDepth = 0.0f;
    };
    int index = 0;
    for (const CatalogEntry& e : entries) {
        const eng::Bounds b = e.model->LocalBounds();
        const float radius = std::max(0.4f, std::sqrt(b.extents.x * b.extents.x + b.extents.z * b.extents.z));
        const bool turning = radius < kLargestTurning;
        const float half = turning ? radius : std::max(b.extents.x, 0.5f);
        const float depth = turning ? radius : b.extents.z;
        if (e.group != group || (x > 0.0f && x + 2.0f * half > kRowWidth)) {
            finishRow();
            group = e.group;
        }
        eng::GameObject& stand = eng::GameObject::Create("Stand");
        // Seen from the camera at +z, -x is to the right: rows read left to right.
        stand.transform().SetPosition({-(x + half), 0.0f, z - depth});
        if (turning) stand.AddComponent<Turntable>().degreesPerSecond = kTurnDegreesPerSecond * (index % 2 ? 1.0f : -1.0f);
        eng::GameObject& shown = e.model->Instantiate(e.name, &stand.transform());
        shown.transform().SetLocalPosition(-Vector3(b.center.x, 0.0f, b.center.z));
        if (e.group == ModelGroup::People) Animate(shown, e, index);
        if (e.group == ModelGroup::Bus) Animate(shown);
        if (e.group == ModelGroup::Bus && e.variant == 1) DressDoubleDecker(shown);

        eng::GameObject& tag = eng::GameObject::Create("Tag", &canvasObject.transform());
        auto& rect = tag.AddComponent<eng::RectTransform>();
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect.pivot = {0.5f, 0.0f};
        rect.sizeDelta = {float(e.name.size()) * kLabelFontSize * kCharacterWidth + 10.0f, kLabelFontSize + 7.0f};
        tag.AddComponent<eng::Image>().color = Color(0.05f, 0.06f, 0.08f, kBackingAlpha);
        eng::GameObject& label = eng::GameObject::Create("Label", &tag.transform());
        auto& labelRect = label.AddComponent<eng::RectTransform>();
        labelRect.Stretch();
        labelRect.sizeDelta = {0.0f, 0.0f};
        auto& text = label.AddComponent<eng::Text>();
        text.text = e.name;
        text.fontSize = int(kLabelFontSize);
        text.alignment = eng::TextAnchor::MiddleCenter;
        text.color = Color::White();
        auto& follow = tag.AddComponent<GalleryLabel>();
        follow.target = stand;
        follow.canvas = canvas;
        follow.text = text;
        follow.tour = tour;
        follow.stop = index;
        follow.height = b.max().y + 0.3f;

        tour.stops.push_back({eng::Ref<eng::GameObject>(stand), radius, b.size().y});
        row.emplace_back(&stand, half);
        x += 2.0f * half + kGap;
        rowDepth = std::max(rowDepth, 2.0f * depth);
        ++index;
    }
    finishRow();
    tour.overviewTarget = {0.0f, 0.0f, z * 0.42f};
    tour.overviewPosition = {0.0f, -z * 0.42f, -z * 0.12f};

    eng::GameObject& title = eng::GameObject::Create("Title", &canvasObject.transform());
    auto& titleRect = title.AddComponent<eng::RectTransform>();
    titleRect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    titleRect.pivot = {0.0f, 1.0f};
    titleRect.anchoredPosition = {24.0f, -16.0f};
    titleRect.sizeDelta = {900.0f, 40.0f};
    auto& titleText = title.AddComponent<eng::Text>();
    titleText.text = "Halte <color=#FFC020>Gallery</color>  " + std::to_string(entries.size()) +
                     " models   (N / B: next / back, O: all)";
    titleText.fontSize = 26;
    titleText.color = Color::White();
}

eng::SceneRegistration gallery(kGalleryScene, &BuildGallery);

}  // namespace

}  // namespace scenes
