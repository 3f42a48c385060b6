// The city preview: a made-up grid of streets built by the city's ground
// builder (every kind of block, junctions, a flyover with its ramps) with the
// player's bus on one of its streets, to see and drive the city's ground
// before the real maps are in, with traffic on its lanes. With --autopilot the
// built-in driver laps a block.
#include <memory>
#include <vector>

#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/vehicle/CarAI.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WaypointsContainer.h"
#include "scenes/Autopilot.h"
#include "scenes/CityTraffic.h"
#include "scenes/DaySky.h"
#include "scenes/PlayerBus.h"
#include "traffic/SpawnLayers.h"
#include "world/city/CityGeometry.h"
#include "world/city/SyntheticCity.h"
#include "world/map/LaneGraph.h"
#include "world/map/WaypointObjects.h"

namespace scenes {

namespace {

using eng::Color;
using eng::Vector3;

constexpr float kGroundSize = 4000.0f;
constexpr float kLaneOffset = 1.9f;  // from the centre line to the middle of the left lane of a street
constexpr float kDetailCullDistance = 180.0f;  // trees and lamps at street level

// F8 steps through the views: the follow camera, high above the bus, and the flyover from the street.
class OverheadView : public eng::Component {
public:
    eng::Ref<eng::GameObject> bus;
    Vector3 flyoverEye{0.0f}, flyoverTarget{0.0f};

    void LateUpdate() override {
        if (eng::Input::GetKeyDown(eng::KeyCode::F8)) view_ = (view_ + 1) % kViews;
        auto* follow = GetComponent<eng::CarCamera>();
        if (follow) follow->SetEnabled(view_ == 0);
        // From high up the trees are drawn as far as their own detail distance allows.
        if (auto* camera = GetComponent<eng::Camera>())
            camera->layerCullDistances[size_t(game::city::CityGeometry::kDetailLayer)] =
                view_ == 1 ? 0.0f : kDetailCullDistance;
        if (view_ == 2) {
            transform().SetPosition(flyoverEye);
            transform().LookAt(flyoverTarget);
            return;
        }
        if (view_ != 1 || !bus) return;
        const Vector3 target = bus->transform().position();
        transform().SetPosition(target + Vector3(-60.0f, 110.0f, -90.0f));
        transform().LookAt(target + Vector3(0.0f, 0.0f, 20.0f));
    }

private:
    static constexpr int kViews = 3;
    int view_ = 0;
};

void BuildSkyAndSun() {
    ApplyDaySky({.ambient = Color(0.45f, 0.47f, 0.52f),
                 .hazeStart = 120.0f,
                 .hazeEnd = 480.0f,
                 .haze = Color(0.74f, 0.8f, 0.86f),
                 .sky = Color(0.5f, 0.68f, 0.9f)});

    eng::GameObject& cam = eng::GameObject::Create("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().SetPosition({150.0f, 30.0f, 60.0f});
    auto& camera = cam.AddComponent<eng::Camera>();
    camera.farClipPlane = 500.0f;
    // Trees, lamps and sleepers are drawn nearby only.
    camera.layerCullDistances[size_t(game::city::CityGeometry::kDetailLayer)] = kDetailCullDistance;
}

// The map-wide earth the city stands on, as the driving scene will have it.
void BuildEarth() {
    auto earth = eng::Material::Create("Earth", eng::ShaderKind::Lit);
    earth->color = Color(0.42f, 0.5f, 0.3f);
    eng::GameObject& ground = eng::GameObject::Create("Earth");
    ground.transform().SetPosition({kGroundSize * 0.25f, 0.0f, kGroundSize * 0.25f});
    auto& r = ground.AddComponent<eng::MeshRenderer>();
    r.mesh = eng::Mesh::Plane(kGroundSize, kGroundSize);
    r.SetSharedMaterial(earth);
    r.isStatic = true;
    auto& floor = ground.AddComponent<eng::BoxCollider>();
    floor.size = {kGroundSize, 1.0f, kGroundSize};
    floor.center = {0.0f, -0.5f, 0.0f};
}

// A lap round the block south of the start, clockwise seen from above: every turn is
// a wide right turn across the junction (a bus cannot make the tight left turns of
// keep-left traffic round these kerbs), each street driven in its left lane.
void AddLap(eng::GameObject& bus, float spacing) {
    eng::GameObject& route = eng::GameObject::Create("Route");
    auto& points = route.AddComponent<eng::WaypointsContainer>();
    constexpr float kArterialLane = 3.5f;  // the arterial along the south edge
    const float east = 2.0f * spacing + kLaneOffset, west = spacing - kLaneOffset;
    const float north = spacing + kLaneOffset, south = -kArterialLane;
    const Vector3 lap[] = {{east, 0, north}, {east, 0, south}, {west, 0, south}, {west, 0, north}};
    for (const Vector3& c : lap) {
        eng::GameObject& p = eng::GameObject::Create("Waypoint", &route.transform());
        p.transform().SetPosition(c);
        points.waypoints.emplace_back(p);
    }
    auto& ai = bus.AddComponent<eng::CarAI>();
    ai.waypointsContainer = points;
    ai.nextWaypointPassRadius = 8;
    ai.limitSpeed = true;
    ai.maximumSpeed = 22.0f;
    bus.GetComponent<eng::CarController>()->AIController = true;
}

eng::SceneBuild BuildCityPreview(eng::Scene&) {
    eng::GameObject::Create("GameManager").AddComponent<game::GameManager>();
    BuildSkyAndSun();
    BuildEarth();
    game::city::SyntheticCityShape shape;
    auto map = std::make_shared<game::map::CityMap>(game::city::MakeSyntheticCity(shape));
    // On the second row's street, heading east in its left lane.
    const Vector3 start(shape.spacing * 1.3f, 0.0f, shape.spacing + kLaneOffset);
    eng::GameObject& bus = BuildPlayerBus({.position = start, .headingDegrees = 90.0f}, nullptr);
    if (autopilot) AddLap(bus, shape.spacing);
    if (eng::GameObject* cam = eng::GameObject::Find("Main Camera")) {
        auto& views = cam->AddComponent<OverheadView>();
        views.bus = bus;
        // From a street under the flyover, looking along it to the ramp.
        views.flyoverEye = Vector3(shape.spacing * 2.0f - 2.0f, 1.8f, shape.spacing * 0.5f - 45.0f);
        views.flyoverTarget = Vector3(shape.spacing * 2.0f - 30.0f, 6.0f, shape.spacing * 0.5f);
    }
    co_yield 0.05f;

    eng::GameObject& city = eng::GameObject::Create("City");
    game::city::CityGeometry geometry(*map, city);
    while (geometry.BuildNext()) co_yield 0.05f + 0.9f * geometry.progress();

    // Traffic on the city's lanes round the bus.
    const game::map::LaneGraph lanes = game::map::LaneGraph::Build(*map);
    std::vector<game::map::WaypointSpec> points;
    for (const auto& p : lanes.points) points.push_back({p.position, &p.next});
    game::map::WaypointObjects laneObjects(std::move(points),
                                           eng::GameObject::Create("Lanes", &city.transform()), "Lane");
    while (laneObjects.BuildNext()) co_yield 0.95f;
    game::SpawnLayers::AddMarkers(laneObjects.made());
    BuildCityTraffic(bus);
}

eng::StagedSceneRegistration cityPreview("CityPreview", &BuildCityPreview);

}  // namespace

}  // namespace scenes
