#include "world/city/ChunkGrid.h"

#include <cmath>

namespace game::city {

MeshBuffer& Chunk::Detail(const std::shared_ptr<eng::Material>& material) {
    for (auto& [m, buffer] : details)
        if (m == material) return buffer;
    details.emplace_back(material, MeshBuffer{});
    return details.back().second;
}

size_t Chunk::vertexCount() const {
    size_t n = ground.vertexCount() + solid.vertices.size();
    for (const auto& [m, buffer] : details) n += buffer.vertexCount();
    return n;
}

Chunk& ChunkGrid::At(float x, float z) {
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
