/*
 * Builds a city under one root object as a staged coroutine that yields its progress between
 * steps. The map file comes from the shared store, or is read step by step and shared there; one
 * with problems gets only a plain ground. Otherwise the ground, city geometry, lane objects,
 * walking paths and features follow in turn. The built-in driver's route comes last because it
 * refers to the lane objects made earlier.
 */
#include "scenes/CityScene.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <set>

#include "platform/engine/ComponentKinds.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/vehicle/WaypointsContainer.h"
#include "scenes/SceneKinds.h"
#include "traffic/Waypoint.h"
#include "world/city/CityGeometry.h"
#include "traffic/SpawnLayers.h"
#include "world/map/FeatureBinder.h"
#include "world/map/MapFile.h"
#include "world/map/MapFileLoad.h"
#include "world/map/WaypointObjects.h"

namespace scenes {

namespace {

using eng::Vector3;
using game::map::MapFile;

constexpr float kGroundMargin = 300.0f;      // metres of open ground round the map
constexpr float kGroundThickness = 2.0f;
constexpr float kFallbackGroundSize = 400.0f;  // the lot a refused map leaves to drive on
constexpr size_t kLongestLap = 2000;           // lane points in the built-in driver's lap at most

// Starts inside out, with each minimum above its maximum, so the first point added sets all four
// sides. A single point gives a box of no size, which does not count as empty.
struct Bounds2 {
    float minX = std::numeric_limits<float>::max(), minZ = std::numeric_limits<float>::max();
    float maxX = -std::numeric_limits<float>::max(), maxZ = -std::numeric_limits<float>::max();
    void Add(float x, float z) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minZ = std::min(minZ, z);
        maxZ = std::max(maxZ, z);
    }
    bool empty() const { return minX > maxX; }
};

Bounds2 MapBounds(const game::map::CityMap& map) {
    Bounds2 b;
    for (const auto& n : map.nodes) b.Add(n.position.x, n.position.z);
    // Outline points are two-dimensional: their y is the world's z.
    for (const auto& block : map.blocks)
        for (const auto& p : block.outline) b.Add(p.x, p.y);
    for (const auto& f : map.features) b.Add(f.position.x, f.position.z);
    // A map without a single point still gets a box, at the origin, so the ground's margins make a
    // lot of 600 by 600 metres instead of an overflowing size.
    if (b.empty()) b.Add(0.0f, 0.0f);
    return b;
}

// Sun-dried earth with tufts of grass, made in code.
std::shared_ptr<eng::Texture> EarthTexture() {
    constexpr uint32_t kSize = 64;
    auto t = eng::Texture::Create(kSize, kSize, eng::Color32(104, 122, 72));
    for (uint32_t y = 0; y < kSize; ++y)
        for (uint32_t x = 0; x < kSize; ++x) {
            // Unsigned arithmetic wraps on overflow, which the scatter relies on; with no random
            // seed the texture comes out the same every time.
            uint32_t h = x * 73856093u ^ y * 19349663u;  // a scatter with no rows or columns in it
            h = (h ^ (h >> 13)) * 1274126177u;
            // n runs from 0 to 22: 0 to 3 give the dry colour, 20 to 22 the darker green, and the
            // 16 values between keep the fill colour, about 70 percent of the pixels.
            const uint32_t n = (h >> 16) % 23u;
            if (n < 4) t->SetPixel(static_cast<int>(x), static_cast<int>(y), eng::Color32(116, 118, 78));
            else if (n > 19) t->SetPixel(static_cast<int>(x), static_cast<int>(y), eng::Color32(92, 116, 64));
        }
    t->Apply();
    return t;
}

// The map-wide ground: a flat solid whose top is y = 0, drawn as earth and
// grass; the city's roads and pavements lie on it.
void BuildGround(eng::GameObject& root, float minX, float minZ, float maxX, float maxZ) {
    const float width = maxX - minX, depth = maxZ - minZ;
    eng::GameObject& ground = eng::GameObject::Create("Ground", &root.transform());
    ground.transform().SetPosition({(minX + maxX) * 0.5f, 0.0f, (minZ + maxZ) * 0.5f});
    auto material = eng::Material::Create("Earth", eng::ShaderKind::Lit);
    material->mainTexture = EarthTexture();
    // The scale grows with the ground, so the pattern keeps its size on any map: the 400 metre lot
    // gets 50 by 50.
    material->textureScale = {width / 8.0f, depth / 8.0f};
    auto& renderer = ground.AddComponent<eng::MeshRenderer>();
    renderer.mesh = eng::Mesh::Plane(width, depth);
    renderer.SetSharedMaterial(material);
    renderer.isStatic = true;
    // The centre lies half the thickness down, so the box reaches from y = -2 up to the drawn
    // surface at y = 0.
    eng::ComponentKinds::Create(ground, "BoxCollider",
                                {{"size", {width, kGroundThickness, depth}}, {"center", {0.0f, -kGroundThickness * 0.5f, 0.0f}}});
}

// A lap along the lanes for the built-in driver: from the lane point nearest
// the start, always the straightest successor, until the way comes round to
// a point already driven; the lap is that loop.
std::vector<int32_t> LapThroughLanes(const game::map::LaneGraph& lanes, Vector3 start) {
    if (lanes.points.empty()) return {};
    int32_t at = 0;
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < lanes.points.size(); ++i) {
        const float d = eng::Distance(lanes.points[i].position, start);
        // A point with no successor cannot begin a lap. If no point has one, the walk starts at
        // index 0 and the lap is that point alone.
        if (d < best && !lanes.points[i].next.empty()) {
            best = d;
            at = static_cast<int32_t>(i);
        }
    }
    std::vector<int32_t> path;
    // Holds each lane point's place in the path, or -1 while undriven, so it serves both to notice
    // the loop closing and to find where it began.
    std::vector<int32_t> seenAt(lanes.points.size(), -1);
    Vector3 heading{0.0f, 0.0f, 0.0f};
    while (seenAt[static_cast<size_t>(at)] < 0 && path.size() < kLongestLap) {
        seenAt[static_cast<size_t>(at)] = static_cast<int32_t>(path.size());
        path.push_back(at);
        const auto& point = lanes.points[static_cast<size_t>(at)];
        if (point.next.empty()) break;
        int32_t chosen = point.next.front();
        // Below any cosine, so the first successor always beats it. On the first step there is no
        // heading yet and each scores 1; the strict comparison then keeps the first one listed.
        float straightest = -2.0f;
        for (int32_t n : point.next) {
            const Vector3 way = eng::Normalized(lanes.points[static_cast<size_t>(n)].position - point.position);
            const float straight = eng::Magnitude(heading) > 0.0f ? glm::dot(way, heading) : 1.0f;
            if (straight > straightest) {
                straightest = straight;
                chosen = n;
            }
        }
        heading = eng::Normalized(lanes.points[static_cast<size_t>(chosen)].position - point.position);
        at = chosen;
    }
    // Drops the run-up before the loop: for a path 5, 9, 12, 7 that returns to 12, loopStart is 2
    // and the lap is 12, 7. When the length limit ends the walk at an undriven point, loopStart is
    // -1 and the whole path stays.
    const int32_t loopStart = seenAt[static_cast<size_t>(at)];
    if (loopStart > 0 && loopStart < static_cast<int32_t>(path.size())) path.erase(path.begin(), path.begin() + loopStart);
    return path;
}

}  // namespace

// The path is taken by value because the coroutine keeps running after the caller's string may be
// gone; the scene is only referred to and must outlive the build.
eng::SceneBuild BuildCityScene(eng::Scene& scene, std::string mapPath) {
    RegisterKinds();
    // Read in steps unless the driving scene has read it already (to place the bus).
    std::shared_ptr<const MapFile> file = MapFile::Find(mapPath);
    if (!file) {
        game::map::MapFileLoad load(mapPath);
        while (load.Step()) co_yield 0.05f * load.progress();
        file = std::make_shared<const MapFile>(std::move(load.file()));
        MapFile::Share(file);
    }
    co_yield 0.05f;
    eng::GameObject& root = eng::GameObject::Create(kCityRootName);
    // This way out leaves the root with its ground only: no lanes, walks, features or autopilot
    // route, so code looking for those must cope without them.
    if (!file->ok()) {
        for (const auto& p : file->problems) eng::Log(scene.name() + ": " + file->path + ": " + p.Line());
        eng::Log(scene.name() + ": the map " + file->path + " has " + std::to_string(file->problems.size()) +
                 (file->problems.size() == 1 ? " problem" : " problems") + " and is not built; a plain ground is laid so the drive goes on");
        const float half = kFallbackGroundSize * 0.5f;
        BuildGround(root, -half, -half, half, half);
        co_return;
    }
    // A reference into the file, kept valid across the yields by the shared pointer this coroutine
    // holds.
    const game::map::CityMap& map = file->map;
    const Bounds2 b = MapBounds(map);
    BuildGround(root, b.minX - kGroundMargin, b.minZ - kGroundMargin, b.maxX + kGroundMargin, b.maxZ + kGroundMargin);
    co_yield 0.08f;

    {
        // The inner scope destroys the geometry builder before the lanes begin.
        game::city::CityGeometry geometry(map, root);
        while (geometry.BuildNext()) co_yield 0.08f + 0.5f * geometry.progress();
    }
    // Each stage takes up the progress where the one before ends: lanes from 0.6 to 0.75, walks to
    // 0.85, features to 0.99.
    co_yield 0.6f;

    std::vector<game::map::WaypointSpec> lanePoints;
    lanePoints.reserve(file->lanes.points.size());
    // The loop must go by reference: each spec keeps the address of the successor list inside the
    // file, and a copied point would leave it dangling.
    for (const auto& p : file->lanes.points) lanePoints.push_back({p.position, &p.next});
    game::map::WaypointObjects lanes(std::move(lanePoints), eng::GameObject::Create("Lanes", &root.transform()), "Lane");
    while (lanes.BuildNext()) co_yield 0.6f + 0.15f * lanes.progress();
    game::SpawnLayers::AddMarkers(lanes.made());  // the spawn volumes find the lanes, not the walks

    std::vector<game::map::WaypointSpec> walkPoints;
    walkPoints.reserve(file->walks.points.size());
    for (const auto& p : file->walks.points) walkPoints.push_back({p.position, &p.next});
    game::map::WaypointObjects walks(std::move(walkPoints), eng::GameObject::Create("WalkingPaths", &root.transform()),
                                     "Walk");
    while (walks.BuildNext()) co_yield 0.75f + 0.1f * walks.progress();

    game::map::FeatureBinder features(*file, eng::GameObject::Create("Features", &root.transform()));
    while (features.BindNext()) co_yield 0.85f + 0.14f * features.progress();

    // The built-in driver's lap starts by the map's first start point.
    Vector3 start = eng::Vec::zero;
    // With no such feature the start stays at the origin, and the lap begins at the nearest lane
    // point that has a successor.
    for (const auto& f : map.features)
        if (f.kind == "startPoint") {
            start = f.position;
            break;
        }
    eng::GameObject& route = eng::GameObject::Create(kAutopilotRouteName, &root.transform());
    auto& lap = route.AddComponent<eng::WaypointsContainer>();
    // The lap holds indices into the file's lane points, so this lookup needs the made objects to
    // be in that same order.
    for (int32_t i : LapThroughLanes(file->lanes, start)) lap.waypoints.emplace_back(lanes.made()[static_cast<size_t>(i)]->gameObject());
    eng::Log(scene.name() + ": built from " + file->path + ": " + std::to_string(map.roads.size()) + " roads, " +
             std::to_string(map.junctions.size()) + " junctions, " + std::to_string(map.features.size()) + " features, " +
             std::to_string(file->lanes.points.size()) + " lane points, a lap of " + std::to_string(lap.waypoints.size()) +
             " of them for the built-in driver");
}

}  // namespace scenes
