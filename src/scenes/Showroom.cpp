// The Showroom: a small lot to see and try the engine's parts before the cities
// exist: a lit ground and boxes, a drivable bus in its livery (W/S/A/D, F for
// the door) that burns fuel as it goes, a barrier arm, exhaust smoke,
// headlight beams, a canvas with a title and the balance, and the driving
// screen over it all (pedals, steering, dashboard, the bus's buttons).
// Passengers wait by the shelter and board when the door opens (F) with the
// bus in the bay. Children wait for a telolet by the lap's far side, and a
// parked city bus answers one. With --autopilot a driver laps the lot with
// its lights on, plays the telolet for the children, stops in the bay with
// the hazards flashing to open the door for them, and honks, indicates and
// plays a telolet as it pulls out.
#include <cmath>
#include <memory>
#include <vector>

#include "core/BusElementAssistant.h"
#include "core/GameManager.h"
#include "core/HalteBehaviour.h"
#include "core/HumanSpawnPoint.h"
#include "core/IntereriorChair.h"
#include "core/MoneyManager.h"
#include "vehicle/AudioManager.h"
#include "core/PassengerBehaviour.h"
#include "core/PassengerWaypoint.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LODGroup.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Projector.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/WorldText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/store/StoreFile.h"
#include "platform/ui/Text.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/BusRig.h"
#include "platform/vehicle/CarAI.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WaypointsContainer.h"
#include "platform/vehicle/WheelModel.h"
#include "util/ObjectPool.h"
#include "scenes/Autopilot.h"
#include "scenes/AutopilotTelolet.h"
#include "scenes/ShowroomTelolet.h"
#include "scenes/DrivingHud.h"
#include "scenes/FuelStationPanel.h"
#include "scenes/ShowroomPump.h"
#include "scenes/DaySky.h"
#include "scenes/PlayerBus.h"
#include "scenes/SceneKinds.h"
#include "ui/LocalizedText.h"
#include "ui/SceneTexts.h"
#include "scenes/ShowroomAds.h"
#include "scenes/ShowroomDialogs.h"
#include "world/models/BusAssembly.h"
#include "world/models/StreetModels.h"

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

// The built-in driver: laps the lot, then stops in the bay, opens the door,
// waits, closes it and sets off again.
class Autopilot : public eng::Component {
public:
    static constexpr const char* kBayHold = "autopilot stop";  // its hold on the brake while it stands in the bay
    static constexpr float kStoppedSpeed = 1.0f;               // km/h: slow enough to open the door

    // Once the lap time is up it brakes as it comes up the bay's lane, so it
    // stands with its door by the shelter.
    static constexpr float kLaneHalfWidth = 5.0f;                  // m either side of the bay's line (x = 0)
    static constexpr float kBrakeFromZ = -9.0f, kBrakeToZ = 3.0f;  // m: where braking stops it in the bay
    static constexpr float kHeadingNorth = 0.7f;                   // cosine: facing up the lane

    static constexpr float kDoorOfferSeconds = 5.0f;  // at most, waiting for the stop to offer the door

    float lapSeconds = 30.0f;
    float doorSeconds = 10.0f;  // long enough for the waiting group to walk over and climb in
    int stops = 0;

    void Start() override { StartRoutine("Drive", Drive()); }

private:
    bool InBayLane() const {
        const eng::Vector3 p = transform().position();
        return std::abs(p.x) < kLaneHalfWidth && p.z > kBrakeFromZ && p.z < kBrakeToZ &&
               transform().forward().z > kHeadingNorth;
    }

    // Pulling out of the bay, the driver presses the horn button as a player would.
    static void Honk() {
        eng::GameObject* horn = eng::GameObject::Find("HornButton");
        if (auto* button = horn ? horn->GetComponent<eng::Button>() : nullptr) button->Press();
    }

    // The bus's own buttons, as a driver uses them around the bay: lights on
    // for the lap, hazards while standing, the indicator and a telolet pulling out.
    static constexpr float kIndicateSeconds = 4.0f;
    game::BusElementAssistant* Bus() { return GetComponent<game::BusElementAssistant>(); }
    void LightsOn() {
        if (auto* bus = Bus(); bus && bus->lightIndex == 0) bus->ToggleLight();
    }
    void Hazards(bool on) {
        if (auto* bus = Bus(); bus && bus->emergency != on) bus->ToggleEmergency();
    }
    eng::Routine PullOut() {
        auto* bus = Bus();
        if (!bus) co_return;
        bus->ToggleSeinKanan();
        bus->Telolet1On();
        co_await eng::Wait(kIndicateSeconds);
        if (bus->seinKanan && bus->seinKanan->activeSelf()) bus->ToggleSeinKanan();
    }

    eng::Routine Drive() {
        auto* ai = GetComponent<eng::CarAI>();
        auto* car = GetComponent<eng::CarController>();
        if (!ai || !car) co_return;
        LightsOn();
        for (;;) {
            car->AIController = true;
            ai->SetEnabled(true);
            co_await eng::Wait(lapSeconds);
            co_await eng::WaitUntil([this] { return InBayLane(); });
            ai->SetEnabled(false);
            car->gasInput = 0.0f;
            car->steerInput = 0.0f;
            car->TakeHold(kBayHold, eng::HoldEffect{.brake = true});
            co_await eng::WaitUntil([car] { return car->speed < kStoppedSpeed; });
            Hazards(true);
            // The stop offers the door once its check finds the bus stopped.
            const float offeredBy = eng::Time::time + kDoorOfferSeconds;
            co_await eng::WaitUntil([offeredBy] {
                return game::BusElementAssistant::doorButtonShown || eng::Time::time > offeredBy;
            });
            game::BusElementAssistant::ToggleDoor();
            co_await eng::Wait(doorSeconds);
            game::BusElementAssistant::ToggleDoor();  // the door lets go of its hold; the brake stays ours
            Hazards(false);
            Honk();
            StartRoutine("PullOut", PullOut());
            car->ReleaseHold(kBayHold);  // the driver takes the pedals again
            ++stops;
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

// The stop by the shelter: its zone covers the bay, facing across it as the
// shelter does; its passengers wait along the kerb in front of the shelter.
// The lot's bus has its door on the left, towards the shelter, as on Indonesia's roads.
constexpr int kStopSpots = 6;
constexpr float kSpotSpacing = 1.1f;          // m between waiting places along the kerb
constexpr float kKerbX = -4.3f, kSpotsMidZ = 7.5f;
constexpr Vector3 kBayZone{20.0f, 3.0f, 6.0f};  // m: along the bay, high, across it (in the stop's turned frame)

void BuildStop() {
    scenes::RegisterKinds();  // the stop's passengers come from the scenes' figures
    eng::GameObject& halte = eng::GameObject::Create("Halte");
    halte.transform().SetPosition({0.0f, 0.0f, 6.0f});
    halte.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    auto& zone = halte.AddComponent<eng::BoxCollider>();
    zone.isTrigger = true;
    zone.size = kBayZone;
    zone.center = {0.0f, kBayZone.y * 0.5f, 0.0f};
    auto& stop = halte.AddComponent<game::HalteBehaviour>();
    for (int place = 0; place < kStopSpots; ++place) {
        eng::GameObject& spot = eng::GameObject::Create("Spot", &halte.transform());
        const float along = kSpotSpacing * (static_cast<float>(place) - 0.5f * static_cast<float>(kStopSpots - 1));
        spot.transform().SetPosition({kKerbX, 0.0f, kSpotsMidZ + along});
        stop.spawnPoint.emplace_back(spot.AddComponent<game::HumanSpawnPoint>());
    }
    stop.boardingSide = game::eBOARDING_SIDE::LEFT;
    stop.autoPopulate = true;
}

void BuildLot() {
    ApplyDaySky({.ambient = Color(0.42f, 0.45f, 0.52f),
                 .hazeStart = 60.0f,
                 .hazeEnd = 260.0f,
                 .haze = Color(0.72f, 0.8f, 0.88f),
                 .sky = Color(0.45f, 0.65f, 0.92f),
                 .sunDegrees = {50.0f, 30.0f, 0.0f},
                 .sunIntensity = 0.9f});

    eng::GameObject& cam = eng::GameObject::Create("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().SetPosition({-12.0f, 4.5f, 26.0f});
    cam.transform().LookAt(Vector3(1.0f, 1.0f, 10.0f));
    cam.AddComponent<eng::Camera>().farClipPlane = 400.0f;

    auto ground = eng::Material::Create("Lot", eng::ShaderKind::Lit);
    ground->mainTexture = LotTexture();
    ground->textureScale = {40.0f, 40.0f};
    eng::GameObject& lot = Solid("Ground", eng::Mesh::Plane(400.0f, 400.0f), ground, {0, 0, 0});
    auto& floor = lot.AddComponent<eng::BoxCollider>();
    floor.size = {400.0f, 1.0f, 400.0f};
    floor.center = {0.0f, -0.5f, 0.0f};

    auto box = eng::Mesh::Box();
    const Color colours[] = {{0.85f, 0.3f, 0.25f}, {0.25f, 0.55f, 0.85f}, {0.95f, 0.8f, 0.2f}, {0.3f, 0.7f, 0.4f}};
    for (int i = 0; i < 8; ++i) {
        const float x = -14.0f + 4.0f * float(i);
        Solid("Crate", box, Lit("Crate", colours[i % 4]), {x, 0.75f, -6.0f}, {2.0f, 1.5f, 2.0f});
    }
    // A bus stop by the bay, with a tree and a street lamp beside it.
    using game::models::StreetKind;
    using game::models::StreetModels;
    // Both face the bay (a quarter turn right puts their fronts towards +x).
    eng::GameObject& shelter = StreetModels::Get(StreetKind::BusStop).Instantiate("Shelter");
    shelter.transform().SetPosition({-5.5f, 0.0f, 6.0f});
    shelter.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    eng::GameObject& lamp = StreetModels::Get(StreetKind::StreetLamp).Instantiate("StreetLamp");
    lamp.transform().SetPosition({-4.5f, 0.0f, 12.0f});
    lamp.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    StreetModels::Get(StreetKind::RainTree).Instantiate("Tree").transform().SetPosition({11.0f, 0.0f, 1.0f});
    BuildStop();
}

eng::GameObject& BuildBus() {
    eng::GameObject& bus = BuildPlayerBus({.position = {0.0f, 0.0f, 6.0f}}, nullptr);
    auto& car = *bus.GetComponent<eng::CarController>();
    auto& state = *bus.GetComponent<game::BusElementAssistant>();
    state.bonusDistance = 50;
    state.maxFuel = 160.0f;  // the lot's bus carries a long-range tank, so its gauge shows the level
    if (eng::GameObject* traffic = eng::GameObject::Find("TrafficSwitch"))
        state.spawnerLabel = traffic->GetComponent<eng::Text>();

    // A lap of the lot for the built-in driver.
    eng::GameObject& route = eng::GameObject::Create("Route");
    auto& points = route.AddComponent<eng::WaypointsContainer>();
    const Vector3 lap[] = {{0, 0, 40}, {40, 0, 40}, {40, 0, -30}, {0, 0, -30}};
    for (const Vector3& c : lap) {
        eng::GameObject& p = eng::GameObject::Create("Waypoint", &route.transform());
        p.transform().SetPosition(c);
        points.waypoints.emplace_back(p);
    }
    auto& ai = bus.AddComponent<eng::CarAI>();
    ai.waypointsContainer = points;
    ai.nextWaypointPassRadius = 12;
    ai.limitSpeed = true;
    ai.maximumSpeed = 35.0f;
    ai.SetEnabled(false);
    car.AIController = false;  // the player drives until the built-in driver takes over
    if (scenes::autopilot) {
        bus.AddComponent<Autopilot>();
        bus.AddComponent<AutopilotTelolet>();
    }

    auto box = eng::Mesh::Box();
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
    return bus;
}

// The bus's keys along the bottom of the screen, in the player's language,
// and the traffic switch's state beside the fuel gauge.
void AddBusKeysHint(eng::GameObject& root) {
    // A dark strip behind the keys, so the road's white lines do not cross them.
    eng::GameObject& strip = eng::GameObject::Create("BusKeysStrip", &root.transform());
    auto& stripRect = strip.AddComponent<eng::RectTransform>();
    stripRect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});  // centred under the driving screen's dashboard
    stripRect.pivot = {0.5f, 0.0f};
    stripRect.anchoredPosition = {0.0f, 8.0f};
    stripRect.sizeDelta = {900.0f, 30.0f};
    strip.AddComponent<eng::Image>().color = Color(0.05f, 0.05f, 0.07f, 0.6f);
    eng::GameObject& hint = eng::GameObject::Create("BusKeys", &strip.transform());
    auto& hintRect = hint.AddComponent<eng::RectTransform>();
    hintRect.Stretch();
    hintRect.sizeDelta = {-24.0f, 0.0f};
    auto& hintText = hint.AddComponent<eng::Text>();
    hintText.alignment = eng::TextAnchor::MiddleLeft;
    hintText.fontSize = 18;
    hintText.richText = false;
    hintText.color = Color(1.0f, 1.0f, 1.0f, 0.9f);
    game::LocalizedText::Add(hint, game::texts::kBusKeys);

    eng::GameObject& traffic = eng::GameObject::Create("TrafficSwitch", &root.transform());
    auto& trafficRect = traffic.AddComponent<eng::RectTransform>();
    trafficRect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    trafficRect.pivot = {1.0f, 1.0f};
    trafficRect.anchoredPosition = {-40.0f, -68.0f};
    trafficRect.sizeDelta = {120.0f, 48.0f};
    auto& trafficText = traffic.AddComponent<eng::Text>();
    trafficText.text = "AI\nTrue";
    trafficText.fontSize = 16;
    trafficText.alignment = eng::TextAnchor::UpperRight;
    trafficText.color = Color(1.0f, 1.0f, 1.0f, 0.7f);
}

eng::GameObject& BuildCanvas() {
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

    // The balance, kept by the money manager.
    eng::GameObject& balance = eng::GameObject::Create("Balance", &root.transform());
    auto& balanceRect = balance.AddComponent<eng::RectTransform>();
    balanceRect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    balanceRect.pivot = {0.0f, 1.0f};
    balanceRect.anchoredPosition = {32.0f, -84.0f};
    balanceRect.sizeDelta = {400.0f, 40.0f};
    auto& balanceText = balance.AddComponent<eng::Text>();
    balanceText.fontSize = 28;
    balanceText.color = Color(0.85f, 1.0f, 0.85f);
    auto& money = root.AddComponent<game::MoneyManager>();
    money.moneyLabel = balanceText;


    // A save folder that cannot be written still shows the real progress; the
    // player is told once, under the balance, that this drive will not be kept.
    if (eng::StoreFile::Default().readOnly()) {
        eng::GameObject& notice = eng::GameObject::Create("ReadOnlyNotice", &root.transform());
        auto& noticeRect = notice.AddComponent<eng::RectTransform>();
        noticeRect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        noticeRect.pivot = {0.0f, 1.0f};
        noticeRect.anchoredPosition = {32.0f, -124.0f};
        noticeRect.sizeDelta = {900.0f, 32.0f};
        auto& noticeText = notice.AddComponent<eng::Text>();
        noticeText.fontSize = 24;
        game::LocalizedText::Add(notice, game::texts::kReadOnlySave);
        noticeText.color = Color(0.7f, 0.05f, 0.05f);  // deep red reads against the day sky
    }

    AddBusKeysHint(root);
    return root;
}

// The lot's scenery never moves: the renderer index keeps it in its grid. The
// lamps on the shelter roof drop to coarser globes, then to nothing, with distance.
void SettleScenery() {
    for (eng::MeshRenderer* r : eng::MeshRenderer::all()) {
        const std::string& name = r->gameObject().name;
        if (name == "Ground" || name == "Crate" || name == "Shelter" || name == "Post") r->isStatic = true;
    }
    auto glow = eng::Material::Create("Lamp", eng::ShaderKind::Unlit);
    glow->color = Color(1.0f, 0.92f, 0.7f);
    for (float x : {6.5f, 11.5f}) {
        eng::GameObject& lamp = Solid("Lamp", eng::Mesh::Sphere(0.25f, 24, 16), glow, {x, 3.35f, 4.0f});
        lamp.GetComponent<eng::MeshRenderer>()->isStatic = true;
        auto& detail = lamp.AddComponent<eng::LODGroup>();
        detail.levels = {{30.0f, eng::Mesh::Sphere(0.25f, 24, 16)}, {150.0f, eng::Mesh::Sphere(0.25f, 8, 6)}};
    }
}

// The bay's name, over the bus, turned towards whoever looks.
void LabelBay() {
    eng::GameObject& label = eng::GameObject::Create("BayLabel");
    label.transform().SetPosition({0.0f, 5.2f, 6.0f});
    auto& text = label.AddComponent<eng::WorldText>();
    text.color = Color(1.0f, 0.85f, 0.2f);
    text.characterSize = 1.2f;
    game::LocalizedText::Add(label, game::texts::kBay);
}

void BuildShowroom(eng::Scene&) {
    eng::GameObject::Create("GameManager").AddComponent<game::GameManager>();
    eng::GameObject::Create("AudioManager").AddComponent<game::AudioManager>();  // kept across scenes
    BuildLot();
    AddShowroomAds(BuildCanvas());
    // The driving screen: pedals, steering, dashboard, the bus's buttons and the settings.
    eng::GameObject& bus = BuildBus();
    BuildFuelStationPanel(BuildDrivingHud(bus));
    AddShowroomDialogKeys();
    AddShowroomPump(bus);
    SettleScenery();
    LabelBay();
    AddShowroomTelolet();
}

eng::SceneRegistration showroom("Showroom", &BuildShowroom);

}  // namespace

}  // namespace scenes
