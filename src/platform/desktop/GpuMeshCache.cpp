#include "platform/desktop/GpuMeshCache.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstring>

namespace eng {

// Flat-shaded meshes give every triangle its own three vertices, so a box's
// face repeats two corners. One copy of each repeated vertex lets the GL
// driver shade that corner once (software drivers shade every vertex they are
// given, reusing only what a few nearby indices share); the picture is the
// same, the vertices are the same bytes. Repeats are looked for among the last
// few vertices kept, where flat meshes put them, so a merged chunk of 150,000
// vertices is welded in about a millisecond instead of through a hash table.
void GpuMeshCache::Weld(const Mesh& mesh) {
    const size_t n = mesh.vertices.size();
    remap_.resize(n);
    welded_.clear();
    welded_.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const Vertex& v = mesh.vertices[i];
        const size_t kept = welded_.size();
        size_t found = kept;
        for (size_t back = 1; back <= kWeldWindow && back <= kept; ++back)
            if (std::memcmp(&welded_[kept - back], &v, sizeof(Vertex)) == 0) {
                found = kept - back;
                break;
            }
        if (found == kept) welded_.push_back(v);
        remap_[i] = uint32_t(found);
    }
    weldedIndices_.resize(mesh.indices.size());
    for (size_t i = 0; i < mesh.indices.size(); ++i) weldedIndices_[i] = remap_[mesh.indices[i]];
}

GpuMeshCache::~GpuMeshCache() {
    for (auto& [mesh, gpu] : meshes_) Release(gpu);
}

void GpuMeshCache::Release(GpuMesh& gpu) {
    if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
    if (gpu.vertexBuffer) glDeleteBuffers(1, &gpu.vertexBuffer);
    if (gpu.indexBuffer) glDeleteBuffers(1, &gpu.indexBuffer);
    gpu = GpuMesh{};
}

const GpuMesh* GpuMeshCache::Get(const Mesh& mesh, unsigned instanceBuffer, int frame) {
    if (mesh.indices.empty() || mesh.vertices.empty()) return nullptr;
    GpuMesh& gpu = meshes_[&mesh];
    // A new mesh at the address of a dropped one would share its version; its shape tells them apart.
    const bool stale = gpu.version != mesh.version() || gpu.vertexCount != mesh.vertices.size() ||
                       gpu.indexCount != int32_t(mesh.indices.size()) || gpu.boundsCenter != mesh.bounds().center ||
                       gpu.boundsExtents != mesh.bounds().extents;
    if (stale) {
        if (!mesh.Validate()) {
            Release(gpu);
            meshes_.erase(&mesh);
            return nullptr;
        }
        Upload(mesh, gpu, instanceBuffer);
    }
    gpu.lastUsedFrame = frame;
    return &gpu;
}

void GpuMeshCache::Upload(const Mesh& mesh, GpuMesh& gpu, unsigned instanceBuffer) {
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    Weld(mesh);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(welded_.size() * sizeof(Vertex)), welded_.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (int i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(GLuint(4 + i));
        glVertexAttribPointer(GLuint(4 + i), 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4),
                              reinterpret_cast<void*>(sizeof(Vector4) * size_t(i)));
        glVertexAttribDivisor(GLuint(4 + i), 1);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(weldedIndices_.size() * sizeof(uint32_t)), weldedIndices_.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    gpu.hasColors = false;
    for (const Vertex& v : mesh.vertices)
        if (v.color != Color::White()) {
            gpu.hasColors = true;
            break;
        }
    gpu.flatFaces = true;
    for (size_t i = 0; i + 2 < mesh.indices.size() && gpu.flatFaces; i += 3) {
        const Vertex& a = mesh.vertices[mesh.indices[i]];
        for (size_t k = 1; k < 3; ++k) {
            const Vertex& b = mesh.vertices[mesh.indices[i + k]];
            if (std::memcmp(&a.normal, &b.normal, sizeof a.normal) != 0 ||
                std::memcmp(&a.color, &b.color, sizeof a.color) != 0)
                gpu.flatFaces = false;
        }
    }
    gpu.indexCount = int32_t(mesh.indices.size());
    gpu.vertexCount = mesh.vertices.size();
    gpu.uploadedVertices = welded_.size();
    // Small scratch stays for the next upload; a big merged chunk's goes back.
    if (welded_.capacity() * sizeof(Vertex) > kKeptScratchBytes) {
        welded_ = {};
        weldedIndices_ = {};
        remap_ = {};
    }
    gpu.version = mesh.version();
    gpu.boundsCenter = mesh.bounds().center;
    gpu.boundsExtents = mesh.bounds().extents;
}

void GpuMeshCache::ReleaseIdle(int frame) {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (frame - it->second.lastUsedFrame > kIdleFrames) {
            Release(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
