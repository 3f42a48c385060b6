/*
 * Builds the city from its map in small pieces, one per call of BuildNext, so the work can be
 * spread over time. The first call only queues tasks; later ones take them from the front and
 * gather geometry in a chunk grid, where nothing is visible yet. Once that queue runs dry,
 * StartFlush queues the tasks that turn each chunk into renderers, a collider and plants under the
 * root object. Flushing has to come last, because a chunk's buffers are handed over to its objects
 * and any geometry added later would be lost. All state between calls lives in Work.
 */
#include "world/city/CityGeometry.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/LODGroup.h"
#include "platform/render/MeshRenderer.h"
#include "world/city/BlockFiller.h"
#include "world/city/ChunkGrid.h"
#include "world/city/CityRandom.h"
#include "world/city/GroundStyle.h"
#include "world/city/Junctions.h"
#include "world/city/RoadLayout.h"
#include "world/city/RoadSurface.h"
#include "world/city/Scenery.h"
#include "world/map/CityMap.h"
#include "world/models/Palette.h"

namespace game::city {

namespace {

// A piece stops taking more work once it has made this many vertices (a few ms).
constexpr size_t kPieceVertexBudget = 12000;
// Long roads are drawn in stretches of at most this length, one per task.
constexpr float kStretchLength = 80.0f;
// Building-sized items per task of a block.
constexpr float kBlockTaskCost = 6.0f;
// Trees, lamps and sleepers are not drawn beyond this distance from the camera.
constexpr float kDetailDistance = 220.0f;
// Trees and lamps made per piece (a few hundred objects).
constexpr size_t kPlantsPerTask = 60;

// For the three flush kinds `index` points into flushOrder. Item and plant ranges travel as
// floats, which hold whole numbers exactly up to 16,777,216.
struct Task {
    enum class Kind { PlanBlock, BlockItems, Stretch, Junction, Features, Flush, FlushSolid, FlushPlants } kind;
    int32_t index = 0;     // block, span, junction or chunk
    float from = 0.0f, to = 0.0f;  // Stretch: distances along; BlockItems: item range
};

// The result depends on the order of the values, so meshHash can only be compared between builds
// that flush chunks and buffers in the same order.
uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ v) * 1099511628211ull + 0x9E37ull; }

}  // namespace

// The map and the root are held by reference and read until the last piece, so both must outlive
// the build.
struct CityGeometry::Work {
    const map::CityMap& map;
    eng::GameObject& root;
    std::unique_ptr<RoadLayout> roads;
    ChunkGrid grid;
    std::vector<BlockPlan> plans;
    std::deque<Task> tasks;
    std::vector<std::pair<int32_t, int32_t>> flushOrder;
    // Plain pointers to objects created under the root; nothing is freed through them.
    std::map<std::pair<int32_t, int32_t>, eng::GameObject*> chunkObjects;
    size_t tasksDone = 0;
    // Starts at 1 for the planning step itself.
    size_t tasksKnown = 1;  // grows as planning finds more
    bool planned = false;
    bool flushing = false;
    bool done = false;
    float progress = 0.0f;
    Stats stats;

    Work(const map::CityMap& m, eng::GameObject& r) : map(m), root(r) {}

    void Plan() {
        roads = std::make_unique<RoadLayout>(map);
        for (size_t s = 0; s < roads->spans().size(); ++s) {
            const RoadSpan& span = roads->spans()[s];
            // The slack of 1 mm stops rounding from leaving a sliver at the end. A span of 200 m
            // gives 0 to 80, 80 to 160 and 160 to 200.
            for (float from = span.from; from < span.to - 1e-3f; from += kStretchLength)
                tasks.push_back({Task::Kind::Stretch, int32_t(s), from, std::min(span.to, from + kStretchLength)});
        }
        for (size_t j = 0; j < map.junctions.size(); ++j) tasks.push_back({Task::Kind::Junction, int32_t(j)});
        // Sized once here, before any block task runs, so references into it stay valid.
        plans.resize(map.blocks.size());
        for (size_t b = 0; b < map.blocks.size(); ++b) tasks.push_back({Task::Kind::PlanBlock, int32_t(b)});
        tasks.push_back({Task::Kind::Features});
        // The extra one is this planning step, which BuildNext counts as done right after.
        tasksKnown = tasks.size() + 1;
        planned = true;
    }

    void PlanBlockTask(int32_t b) {
        BlockPlan& plan = plans[size_t(b)];
        plan = PlanBlock(map.blocks[size_t(b)], *roads);
        // Split the items into tasks of about the same work; they run next, before other blocks.
        std::vector<Task> items;
        float cost = 0.0f;
        size_t first = 0;
        for (size_t i = 0; i < plan.items.size(); ++i) {
            cost += plan.items[i].cost;
            // The task is closed by the item that reaches the limit, so it may go over: items of
            // cost 2.5 go three to a task, 7.5 in all. The last item closes whatever remains, and
            // an empty plan yields no task.
            if (cost >= kBlockTaskCost || i + 1 == plan.items.size()) {
                items.push_back({Task::Kind::BlockItems, b, float(first), float(i + 1)});
                first = i + 1;
                cost = 0.0f;
            }
        }
        // Each push_front lands before the previous one, so going backwards leaves the tasks in
        // item order at the head of the queue.
        for (auto it = items.rbegin(); it != items.rend(); ++it) tasks.push_front(*it);
        tasksKnown += items.size();
    }

    // Placed lamps and trees of the map.
    void Features() {
        // Features of any other kind are passed over silently.
        for (const map::MapFeature& f : map.features) {
            if (f.kind == "streetLamp") {
                Plant(grid, models::StreetKind::StreetLamp, 0, f.position, f.headingDegrees);
            } else if (f.kind == "tree") {
                // The seed comes from the id's text and not from its place in the list, so a tree
                // keeps its kind and variant when other features are added or removed.
                const uint32_t seed = HashText(f.id.c_str());
                Plant(grid, TreeKind(seed, false), int(seed % 2), f.position, f.headingDegrees);
            }
        }
    }

    void Run(const Task& t) {
        switch (t.kind) {
        case Task::Kind::Stretch: {
            const RoadSpan& span = roads->spans()[size_t(t.index)];
            BuildRoadStretch(map.roads[size_t(span.road)], span.road, *roads, t.from, t.to, grid);
            break;
        }
        case Task::Kind::Junction: {
            const size_t j = size_t(t.index);
            BuildJunction(map.junctions[j], roads->JunctionRadius(map, j), roads->arms()[j], grid);
            break;
        }
        case Task::Kind::PlanBlock: PlanBlockTask(t.index); break;
        case Task::Kind::BlockItems: {
            const BlockPlan& plan = plans[size_t(t.index)];
            // The range is half open: `to` is the first item of the next task.
            for (size_t i = size_t(t.from); i < size_t(t.to); ++i) BuildBlockItem(plan.items[i], grid);
            break;
        }
        case Task::Kind::Features: Features(); break;
        case Task::Kind::Flush: Flush(flushOrder[size_t(t.index)]); break;
        case Task::Kind::FlushSolid: FlushSolid(flushOrder[size_t(t.index)]); break;
        case Task::Kind::FlushPlants: FlushPlants(flushOrder[size_t(t.index)], size_t(t.from), size_t(t.to)); break;
        }
    }

    eng::MeshRenderer& Renderer(eng::GameObject& parent, const char* name, std::shared_ptr<eng::Mesh> mesh,
                                std::shared_ptr<eng::Material> material) {
        eng::GameObject& o = eng::GameObject::Create(name, &parent.transform());
        auto& r = o.AddComponent<eng::MeshRenderer>();
        r.isStatic = true;
        r.mesh = std::move(mesh);
        r.SetSharedMaterial(std::move(material));
        ++stats.renderers;
        return r;
    }

    eng::GameObject& ChunkObject(std::pair<int32_t, int32_t> key) {
        // Whichever flush task of a chunk asks first creates its object; the rest find the same
        // one.
        auto [it, made] = chunkObjects.try_emplace(key, nullptr);
        if (made) {
            const std::string name = "Chunk " + std::to_string(key.first) + "," + std::to_string(key.second);
            it->second = &eng::GameObject::Create(name, &root.transform());
            ++stats.chunks;
        }
        return *it->second;
    }

    // Turns one chunk's gathered geometry into its renderers, one per material.
    void Flush(std::pair<int32_t, int32_t> key) {
        // `at` throws on an unknown key, but the keys come from flushOrder, which was filled from
        // this same map.
        Chunk& chunk = grid.chunks().at(key);
        eng::GameObject& o = ChunkObject(key);
        if (!chunk.ground.empty()) {
            // The hash and the counts are read before Take hands the geometry over to the mesh.
            stats.meshHash = Mix(stats.meshHash, chunk.ground.Hash());
            stats.triangles += chunk.ground.triangleCount();
            stats.flatTriangles += chunk.ground.triangleCount();
            Renderer(o, "Ground", chunk.ground.Take(o.name + " ground"), models::Palette::Flat());
        }
        for (MeshBuffer& standing : chunk.standing) {
            if (standing.empty()) continue;
            stats.meshHash = Mix(stats.meshHash, standing.Hash());
            stats.triangles += standing.triangleCount();
            stats.standingTriangles += standing.triangleCount();
            Renderer(o, "Standing", standing.Take(o.name + " standing"), models::Palette::Flat());
        }
        for (Chunk::DetailBuffer& detail : chunk.details) {
            if (detail.mesh.empty()) continue;
            stats.meshHash = Mix(stats.meshHash, detail.mesh.Hash());
            stats.triangles += detail.mesh.triangleCount();
            stats.detailTriangles += detail.mesh.triangleCount();
            auto mesh = detail.mesh.Take(o.name + " details");
            // The mesh is passed as a copy of the pointer, not moved, because the LOD level below
            // shares it.
            eng::MeshRenderer& r = Renderer(o, "Details", mesh, detail.material);
            r.gameObject().layer = kDetailLayer;
            r.gameObject().AddComponent<eng::LODGroup>().levels = {{kDetailDistance, mesh}};
        }
    }

    // The chunk's one static collider: kerbs, pavements, buildings, decks.
    void FlushSolid(std::pair<int32_t, int32_t> key) {
        Chunk& chunk = grid.chunks().at(key);
        // Leaving before ChunkObject is called avoids an empty "Solid" object.
        if (chunk.solid.empty()) return;
        eng::GameObject& solid = eng::GameObject::Create("Solid", &ChunkObject(key).transform());
        uint64_t h = stats.meshHash;
        // Positions are hashed in whole centimetres, so 1.234 counts as 123 and smaller
        // differences mostly vanish. Only vertices go in, not the triangle indices.
        for (const eng::Vector3& v : chunk.solid.vertices)
            h = Mix(h, uint64_t(int64_t(std::lround(v.x * 100.0f)) * 73856093 ^ int64_t(std::lround(v.y * 100.0f)) * 19349663 ^
                                int64_t(std::lround(v.z * 100.0f)) * 83492791));
        stats.meshHash = h;
        stats.solidTriangles += chunk.solid.triangles.size() / 3;
        auto& collider = solid.AddComponent<eng::MeshCollider>();
        // This moves the arrays out, so the hash and the triangle count above have to be taken
        // first.
        collider.SetMesh(std::move(chunk.solid.vertices), std::move(chunk.solid.triangles));
        // Its search tree is built in this piece, not all chunks' at once in the first physics step.
        collider.Cook();
        // Puts the moved-from buffers back into a known empty state, so vertexCount no longer
        // counts them.
        chunk.solid = {};
        ++stats.colliders;
    }

    void FlushPlants(std::pair<int32_t, int32_t> key, size_t from, size_t to) {
        Chunk& chunk = grid.chunks().at(key);
        eng::GameObject& chunkObject = ChunkObject(key);
        // A chunk with many plants is flushed by several tasks, and they all hang their plants
        // under this one node, made by the first.
        eng::Transform* trees = chunkObject.transform().Find("Trees");
        if (!trees) trees = &eng::GameObject::Create("Trees", &chunkObject.transform()).transform();
        for (size_t i = from; i < to && i < chunk.plants.size(); ++i) {
            const Chunk::Planted& p = chunk.plants[i];
            // Kind, variant and the position on the ground enter the hash; height and heading do
            // not.
            stats.meshHash = Mix(stats.meshHash, uint64_t(p.kind) * 31u + uint64_t(p.variant));
            stats.meshHash = Mix(stats.meshHash, uint64_t(std::lround(p.position.x * 100.0f)) * 73856093u ^
                                                     uint64_t(std::lround(p.position.z * 100.0f)) * 83492791u);
            const size_t triangles = Instantiate(p, *trees, kDetailLayer, kDetailDistance);
            stats.triangles += triangles;
            stats.detailTriangles += triangles;
            ++stats.plants;
        }
    }

    void StartFlush() {
        flushing = true;
        // The map iterates by cell, which gives the fixed order that meshHash needs.
        for (const auto& [key, chunk] : grid.chunks()) {
            // The key is pushed at the end of the loop body, so until then size() is the index it
            // is going to have.
            tasks.push_back({Task::Kind::Flush, int32_t(flushOrder.size())});
            tasks.push_back({Task::Kind::FlushSolid, int32_t(flushOrder.size())});
            // 130 plants make the ranges 0 to 60, 60 to 120 and 120 to 130; a chunk without plants
            // gets no such task.
            for (size_t p = 0; p < chunk.plants.size(); p += kPlantsPerTask) {
                tasks.push_back({Task::Kind::FlushPlants, int32_t(flushOrder.size()), float(p),
                                 float(std::min(chunk.plants.size(), p + kPlantsPerTask))});
                ++tasksKnown;
            }
            flushOrder.push_back(key);
        }
        // One Flush and one FlushSolid per chunk; the plant tasks were counted in the loop.
        tasksKnown += 2 * flushOrder.size();
    }
};

// Nothing is built here; the caller repeats BuildNext until it returns false.
CityGeometry::CityGeometry(const map::CityMap& map, eng::GameObject& root)
    : work_(std::make_unique<Work>(map, root)) {}
// Defined here because unique_ptr needs the complete Work to delete it.
CityGeometry::~CityGeometry() = default;

// Returns whether work remains, so the call that finishes the last task already returns false, as
// does every call after it.
bool CityGeometry::BuildNext() {
    Work& w = *work_;
    if (w.done) return false;
    const size_t before = w.grid.vertexCount();
    if (!w.planned) {
        w.Plan();
        ++w.tasksDone;
    } else {
        // Small tasks share a piece until it has made its budget's worth; a chunk's flush goes alone.
        int ran = 0;
        while (!w.tasks.empty()) {
            // Copied and popped before it runs, because planning a block pushes new tasks onto the
            // front of the queue; popping afterwards would drop one of those instead.
            const Task t = w.tasks.front();
            const bool flush = t.kind == Task::Kind::Flush || t.kind == Task::Kind::FlushSolid ||
                               t.kind == Task::Kind::FlushPlants;
            // A flush found after other work waits for the next call.
            if (flush && ran > 0) break;
            w.tasks.pop_front();
            w.Run(t);
            ++w.tasksDone;
            ++ran;
            // The budget is checked after a task, never within one, so a single large task can
            // overshoot it.
            if (flush || w.grid.vertexCount() - before >= kPieceVertexBudget) break;
        }
        // Happens once, when all gathering is done. An empty grid adds no tasks, and the test
        // below then ends the build in this same call.
        if (w.tasks.empty() && !w.flushing) w.StartFlush();
    }
    const size_t after = w.grid.vertexCount();
    // A flush shrinks the count, and without this test the unsigned difference would wrap to a
    // huge value.
    w.stats.largestPiece = std::max(w.stats.largestPiece, after > before ? after - before : 0);
    ++w.stats.pieces;
    if (w.tasks.empty() && w.flushing) w.done = true;
    // Planning finds more work as it goes; what is shown never goes back.
    const float share = float(w.tasksDone) / float(std::max<size_t>(w.tasksKnown, 1));
    // If 50 of 100 tasks are done and a block then adds 100 more, the share drops to 51 / 200, but
    // the shown value stays at 0.5. It is held at 0.99 until the build is really done.
    w.progress = w.done ? 1.0f : std::max(w.progress, std::min(0.99f, share));
    return !w.done;
}

float CityGeometry::progress() const { return work_->progress; }

// The figures are still growing until BuildNext has returned false.
const CityGeometry::Stats& CityGeometry::stats() const { return work_->stats; }

}  // namespace game::city
