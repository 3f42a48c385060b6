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

namespace game::city {

struct Chunk {
    int32_t x = 0, z = 0;  // cell coordinates
    MeshBuffer ground;     // roads, pavements, buildings: drawn out to the far plane
    // Small things (trees, lamps, sleepers, signs) by material: dropped beyond the detail distance.
    std::vector<std::pair<std::shared_ptr<eng::Material>, MeshBuffer>> details;
    SolidBuffer solid;     // kerbs, pavements, buildings, decks the bus meets

    MeshBuffer& Detail(const std::shared_ptr<eng::Material>& material);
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
