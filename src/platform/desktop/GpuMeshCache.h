#pragma once
// Meshes uploaded to the GPU, one vertex array each, re-uploaded when the
// mesh's version grows. Vertices repeated byte for byte are uploaded once. Entries not drawn for a while are released, so
// meshes made and dropped by the game do not pile up on the GPU.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/Mesh.h"

namespace eng {

struct GpuMesh {
    unsigned vao = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int32_t indexCount = 0;
    uint32_t version = 0;
    size_t vertexCount = 0;       // of the mesh
    size_t uploadedVertices = 0;  // distinct ones, as uploaded
    Vector3 boundsCenter{0.0f};
    Vector3 boundsExtents{0.0f};
    int lastUsedFrame = 0;
    bool hasColors = false;  // some vertex is not white, so the colours must reach the pixels
    bool flatFaces = false;  // every triangle's corners share one normal and one colour
};

class GpuMeshCache {
public:
    // Frames a mesh may go undrawn before its GPU copy is released.
    static constexpr int kIdleFrames = 300;

    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    // The GPU copy of `mesh`, uploaded now if new or changed; nullptr for an empty or invalid mesh.
    // Instance attributes 4..7 (a model matrix) read from `instanceBuffer`.
    const GpuMesh* Get(const Mesh& mesh, unsigned instanceBuffer, int frame);
    void ReleaseIdle(int frame);
    size_t size() const { return meshes_.size(); }

private:
    void Upload(const Mesh& mesh, GpuMesh& gpu, unsigned instanceBuffer);
    // Fills welded_ with the vertices of `mesh`, nearby repeats kept once, and weldedIndices_ with its indices into them.
    void Weld(const Mesh& mesh);
    static void Release(GpuMesh& gpu);

    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    // How many of the last vertices kept a new one is compared with (a quad's two triangles repeat within 6).
    static constexpr size_t kWeldWindow = 8;
    static constexpr size_t kKeptScratchBytes = 1 << 20;
    // Scratch of Weld, kept between uploads.
    std::vector<Vertex> welded_;
    std::vector<uint32_t> weldedIndices_, remap_;
};

}  // namespace eng
