#pragma once
// The city's static geometry gathered per square chunk of the ground, so each
// chunk becomes one mesh per material (and one collider) instead of
// thousands of small objects: few draw calls, and the renderer index culls
// whole chunks at once.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Material.h"
#include "world/city/MeshBuffer.h"
#include "world/models/StreetModels.h"

namespace game::city {

struct Chunk {
    static constexpr int kQuarters = 4;

    int32_t x = 0, z = 0;  // cell coordinates
    MeshBuffer ground;     // roads, pavements, yards, water: the flat city, drawn out to the far plane
    // What stands up (buildings, pillars), per quarter of the chunk: smaller meshes the
    // renderer can draw before the flat ground, so the ground they hide costs no shading.
    MeshBuffer standing[kQuarters];
    // Small things (trees, lamps, sleepers, signs) by material and quarter: dropped beyond
    // the detail distance, and culled by quarter so those behind the camera cost nothing.
    struct DetailBuffer {
        std::shared_ptr<eng::Material> material;
        int quarter = 0;
        MeshBuffer mesh;
    };
    std::vector<DetailBuffer> details;
    SolidBuffer solid;     // kerbs, pavements, buildings, decks the bus meets
    // Trees and lamps: each an instance of its street model, sharing its meshes, so a
    // city of trees costs objects rather than copies of their triangles.
    struct Planted {
        models::StreetKind kind = models::StreetKind::RainTree;
        int variant = 0;
        eng::Vector3 position{0.0f};
        float headingDegrees = 0.0f;
    };
    std::vector<Planted> plants;

    MeshBuffer& Detail(const std::shared_ptr<eng::Material>& material, float px, float pz);
    // The standing buffer of the quarter holding the ground point (x, z).
    MeshBuffer& Standing(float px, float pz);
    size_t vertexCount() const;
};

class ChunkGrid {
public:
    static constexpr float kChunkSize = 200.0f;  // metres on a side

    // The chunk holding the ground point (x, z), made on first use.
    Chunk& At(float x, float z);
    Chunk& At(const eng::Vector3& p) { return At(p.x, p.z); }
    // Chunks in a fixed order (by cell), so the same map flushes the same way.
    std::map<std::pair<int32_t, int32_t>, Chunk>& chunks() { return chunks_; }
    size_t vertexCount() const;

private:
    std::map<std::pair<int32_t, int32_t>, Chunk> chunks_;
};

}  // namespace game::city
