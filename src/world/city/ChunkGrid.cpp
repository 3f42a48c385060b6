/*
 * Sorts ground points into square chunks and their quarters, and hands out the mesh buffers that
 * geometry is gathered in, made on first use.
 */
#include "world/city/ChunkGrid.h"

#include <cmath>

namespace game::city {

namespace {
// Quarters count x first, then z: 150 m along x and 20 m along z into a chunk is quarter 1, and
// the reverse is quarter 2.
int Quarter(const Chunk& c, float px, float pz) {
    const float half = ChunkGrid::kChunkSize * 0.5f;
    const int qx = px - float(c.x) * ChunkGrid::kChunkSize >= half ? 1 : 0;
    const int qz = pz - float(c.z) * ChunkGrid::kChunkSize >= half ? 1 : 0;
    return qz * 2 + qx;
}
}  // namespace

MeshBuffer& Chunk::Detail(const std::shared_ptr<eng::Material>& material, float px, float pz) {
    const int quarter = Quarter(*this, px, pz);
    for (DetailBuffer& d : details)
        if (d.material == material && d.quarter == quarter) return d.mesh;
    // Growing the vector may move its elements, so a reference returned earlier must not be kept
    // across another call.
    details.push_back({material, quarter, MeshBuffer{}});
    return details.back().mesh;
}

MeshBuffer& Chunk::Standing(float px, float pz) { return standing[Quarter(*this, px, pz)]; }

size_t Chunk::vertexCount() const {
    size_t n = ground.vertexCount() + solid.vertices.size();
    for (const MeshBuffer& b : standing) n += b.vertexCount();
    for (const DetailBuffer& d : details) n += d.mesh.vertexCount();
    return n;
}

Chunk& ChunkGrid::At(float x, float z) {
    // Floor, not truncation, so x = -1 falls in cell -1 and not in cell 0.
    const auto key = std::pair{int32_t(std::floor(x / kChunkSize)), int32_t(std::floor(z / kChunkSize))};
    auto [it, made] = chunks_.try_emplace(key);
    if (made) {
        it->second.x = key.first;
        it->second.z = key.second;
    }
    return it->second;
}

size_t ChunkGrid::vertexCount() const {
    size_t n = 0;
    for (const auto& [key, chunk] : chunks_) n += chunk.vertexCount();
    return n;
}

}  // namespace game::city
