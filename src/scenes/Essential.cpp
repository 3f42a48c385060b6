// "Essential", the driving scene: the sky and sun, the main camera, the
// managers built so far (the event hub, money), the driving screen with the
// balance, and the player's bus. It adds the start city ("StartCity", Jakarta
// by default) and puts the bus at the start point of the trip's starting
// terminal; the bus is held still until the city's ground is there, then a
// drive the last checkpoint saved goes on where it stopped. F8 shows
// the streets from above the start. The trip planner plans the way to the
// other terminal by a few stops; with --autopilot the built-in driver drives
// it, calls at the stops and ends the trip.
#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "ads/ApiAds.h"
#include "core/BusElementAssistant.h"
#include "core/EasySaveManager.h"
#include "core/GameManager.h"
#include "core/MoneyManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarAI.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/CarController.h"
#include "scenes/Autopilot.h"
#include "scenes/AutopilotFuel.h"
#include "scenes/AutopilotDriver.h"
#include "scenes/AutopilotStops.h"
#include "scenes/AutopilotTelolet.h"
#include "scenes/CityScene.h"
#include "scenes/CityTraffic.h"
#include "scenes/DrivingHud.h"
#include "scenes/FuelStationPanel.h"
#include "scenes/DaySky.h"
#include "scenes/PlayerBus.h"
#include "scenes/SceneNames.h"
#include "vehicle/AudioManager.h"
#include "traffic/AIManager.h"
#include "scenes/TripGuide.h"
#include "scenes/TripLedger.h"
#include "scenes/TripPlanner.h"
#include "ui/UIManager.h"
#include "world/map/MapFile.h"

namespace scenes {

namespace {

using eng::Color;
using eng::Vector3;

constexpr float kCitySpeedKmh = 40.0f;       // the built-in driver's pace in town
constexpr int32_t kLanePassRadius = 8;       // metres: lane points stand 15 m apart at most
constexpr float kStartLift = 0.3f;           // metres above the road, so the wheels settle onto it
constexpr Vector3 kOverviewOffset{-90.0f, 110.0f, -60.0f};
constexpr float kOverviewLookAhead = 80.0f;   // metres north of the start the overview looks at

constexpr float kWorldMargin = 60.0f;    // metres beyond the map's outermost nodes that still count as the city
constexpr float kGroundProbeNear = 3.0f;      // metres above a saved place the road is looked for from first
constexpr float kGroundProbeHeight = 500.0f;  // and then from this high

// A drive the last checkpoint saved goes on where it stopped: the bus stands
// on the road under its saved place, if that lies within the city's map.
bool ResumeDrive(const std::string& city, eng::GameObject& bus) {
    const auto file = game::map::MapFile::Shared(game::map::MapFile::PathOf(city));
    float minX = std::numeric_limits<float>::max(), maxX = -minX, minZ = minX, maxZ = -minX;
    for (const auto& n : file->map.nodes) {
        minX = std::min(minX, n.position.x), maxX = std::max(maxX, n.position.x);
        minZ = std::min(minZ, n.position.z), maxZ = std::max(maxZ, n.position.z);
    }
    auto onTheRoad = [&](const Vector3& saved) -> std::optional<Vector3> {
        if (saved.x < minX - kWorldMargin || saved.x > maxX + kWorldMargin || saved.z < minZ - kWorldMargin ||
            saved.z > maxZ + kWorldMargin) {
            eng::Log("Essential: the saved place of the bus lies outside " + city + "; it starts at the start point");
            return std::nullopt;
        }
        // First just above the saved place (a road under a flyover stays that road), then from high
        // over it, for a place saved or edited below the road.
        for (const float above : {kGroundProbeNear, kGroundProbeHeight}) {
            const Vector3 from(saved.x, saved.y + above, saved.z);
            for (const eng::RaycastHit& hit : eng::Physics::RaycastAll(from, -eng::Vec::up, eng::Physics::Infinity,
                                                                        eng::Physics::DefaultRaycastLayers, false)) {
                if (hit.transform && hit.transform->IsChildOf(bus.transform())) continue;
                return hit.point + Vector3(0.0f, kStartLift, 0.0f);
            }
        }
        eng::Log("Essential: no road under the saved place of the bus in " + city + "; it starts at the start point");
        return std::nullopt;
    };
    const bool resumed = game::BusElementAssistant::ContinueLastSession(onTheRoad);
    if (!resumed) return false;
    eng::Log("Essential: the saved drive goes on");
    // No traffic car is left where the bus lands.
    if (game::AIManager* traffic = game::AIManager::_Instance.get()) traffic->Recycle();
    return true;
}

// Holds the bus still until its city is built and awake, then lets it go
// and, with the built-in driver, sets it on the city's lap.
class CityArrival : public eng::Component {
public:
    std::string city;

    void Update() override {
        eng::Scene* scene = eng::SceneManager::GetSceneByName(city);
        if (!scene || !scene->isLoaded() || scene->isActivating() || scene->isBuilding()) return;
        const bool resumed = ResumeDrive(city, gameObject());
        if (auto* body = GetComponent<eng::Rigidbody>()) body->isKinematic = false;
        if (auto* trip = GetComponent<TripPlanner>())
            trip->Plan(resumed ? TripPlanner::kOnTheWayMetres : TripPlanner::kAnyDetour);
        eng::Log("Essential: the bus can be driven in " + city + " from frame " + std::to_string(eng::Time::frameCount));
        if (autopilot) Drive();
        SetEnabled(false);
    }

private:
    // The built-in driver drives the trip the planner has planned.
    void Drive() {
        auto* ai = GetComponent<AutopilotDriver>();
        auto* car = GetComponent<eng::CarController>();
        if (!ai || !car) return;
        car->AIController = true;
        ai->SetEnabled(true);
        gameObject().AddComponent<AutopilotStops>().cruiseKmh = kCitySpeedKmh;
        gameObject().AddComponent<AutopilotFuel>().cruiseKmh = kCitySpeedKmh;
        gameObject().AddComponent<AutopilotTelolet>();
    }
};

// F8 looks at the city from over the start, and back at the bus.
class OverviewKey : public eng::Component {
public:
    void Update() override {
        if (!eng::Input::GetKeyDown(eng::KeyCode::F8)) return;
        auto* follow = GetComponent<eng::CarCamera>();
        if (!follow) return;
        const bool over = follow->CurrentView() == eng::CarCamera::kFirstFixed;
        follow->SetView(over ? eng::CarCamera::kThirdPerson : eng::CarCamera::kFirstFixed);
    }
};

void BuildSkyAndSun() {
    ApplyDaySky({.ambient = Color(0.45f, 0.46f, 0.5f),
                 .hazeStart = 150.0f,
                 .hazeEnd = 500.0f,
                 .haze = Color(0.78f, 0.8f, 0.8f),  // Jakarta's haze
                 .sky = Color(0.5f, 0.66f, 0.88f),
                 .sunColor = Color(1.0f, 0.95f, 0.85f)});

    eng::GameObject& cam = eng::GameObject::Create("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<eng::Camera>().farClipPlane = 520.0f;
}

eng::RectTransform& Widget(const char* name, eng::Transform& parent, eng::Vector2 anchor, eng::Vector2 position,
                           eng::Vector2 size) {
    eng::GameObject& o = eng::GameObject::Create(name, &parent);
    auto& rect = o.AddComponent<eng::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.pivot = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

// The balance, kept by the money manager, over the driving screen's corner.
void BuildBalance() {
    eng::GameObject& root = eng::GameObject::Create("Canvas");
    auto& canvas = root.AddComponent<eng::Canvas>();
    canvas.referenceResolution = {1280.0f, 720.0f};
    canvas.matchWidthOrHeight = 0.5f;

    auto& balance = Widget("Balance", root.transform(), {0.0f, 1.0f}, {32.0f, -24.0f}, {400.0f, 40.0f});
    auto& text = balance.gameObject().AddComponent<eng::Text>();
    text.fontSize = 28;
    text.color = Color::White();
    root.AddComponent<game::MoneyManager>().moneyLabel = text;
}

// The start point of the trip's starting terminal (the stored start
// location) in `city`; none stored or none of that terminal here: the map's
// first, where a new game begins, and its terminal becomes the trip's start.
PlayerBusPlacement StartPointOf(const std::string& city) {
    const auto file = game::map::MapFile::Shared(game::map::MapFile::PathOf(city));
    const std::string start = game::EasySaveManager::Start_Location();
    const game::map::MapFeature* chosen = nullptr;
    for (const auto& f : file->map.features) {
        if (f.kind != "startPoint") continue;
        const bool here = !start.empty() && f.data.value("location", std::string()) == start;
        if (!chosen || (here && chosen->data.value("location", std::string()) != start)) chosen = &f;
    }
    if (!file->ok() || !chosen) {
        eng::Log("Essential: " + city + " has no usable start point; the bus starts at the map's origin");
        return {};
    }
    const std::string location = chosen->data.value("location", std::string());
    if (location != start) {
        if (!start.empty())
            eng::Log("Essential: " + city + " has no start point at the terminal \"" + start + "\"; the trip starts at \"" +
                     location + "\"");
        game::EasySaveManager::SetStart_Location(location);
    }
    return {.position = chosen->position + Vector3(0.0f, kStartLift, 0.0f), .headingDegrees = chosen->headingDegrees};
}

// A view from high over the start (key F8): the player sees the streets round
// the terminal before setting off.
void AddOverview(eng::GameObject& bus) {
    eng::GameObject* cam = eng::GameObject::Find("Main Camera");
    auto* follow = cam ? cam->GetComponent<eng::CarCamera>() : nullptr;
    if (!follow) return;
    const Vector3 start = bus.transform().position();
    eng::GameObject& overview = eng::GameObject::Create("Overview");
    overview.transform().SetPosition(start + kOverviewOffset);
    overview.transform().LookAt(start + Vector3(0.0f, 0.0f, kOverviewLookAhead));
    follow->fixedViews.emplace_back(overview);
    cam->AddComponent<OverviewKey>();
}

void BuildEssential(eng::Scene&) {
    game::ApiAds::Init();  // the boot screen's call, until it exists: the dialogs offer rewarded videos
    eng::GameObject::Create("GameManager").AddComponent<game::GameManager>();
    eng::GameObject::Create("AudioManager").AddComponent<game::AudioManager>();  // kept across scenes
    BuildSkyAndSun();
    BuildBalance();

    std::string city = eng::Prefs::Default().GetString(kStartCityKey, kDefaultStartCity);
    if (!eng::SceneManager::IsRegistered(city)) {
        eng::Log("Essential: the start city \"" + city + "\" is not a scene of the game; starting in " +
                 kDefaultStartCity + " instead");
        city = kDefaultStartCity;
    }
    eng::GameObject& bus = BuildPlayerBus(StartPointOf(city), nullptr);
    if (auto* body = bus.GetComponent<eng::Rigidbody>()) body->isKinematic = true;
    bus.AddComponent<TripPlanner>().city = city;
    bus.AddComponent<TripLedger>();
    auto& ai = bus.AddComponent<AutopilotDriver>();
    ai.nextWaypointPassRadius = kLanePassRadius;
    ai.limitSpeed = true;
    ai.maximumSpeed = kCitySpeedKmh;
    ai.SetEnabled(false);
    bus.GetComponent<eng::CarController>()->AIController = false;
    bus.AddComponent<CityArrival>().city = city;
    BuildCityTraffic(bus);
    AddOverview(bus);
    // The driving screen: pedals, steering, dashboard, the bus's buttons and the
    // settings; and the fuel stations' manager with its refill panel.
    game::UIManager& hud = BuildDrivingHud(bus);
    BuildFuelStationPanel(hud);
    // The way to the trip's next stop and its terminal, and why a door does not open.
    BuildTripGuide(hud.gameObject(), bus);

    // The start city is there from the first frame drawn (the drive starts
    // behind the loading screen); neighbouring maps stream in as the bus nears them.
    eng::SceneManager::LoadScene(city, eng::LoadSceneMode::Additive);
}

eng::SceneRegistration essential(kEssentialScene, &BuildEssential);

}  // namespace

}  // namespace scenes
