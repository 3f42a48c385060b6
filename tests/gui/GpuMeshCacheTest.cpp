// Meshes on the GPU: a vertex repeated byte for byte is uploaded once and every
// index still finds the vertex it named, and meshes whose triangles each share
// one normal and one colour are told apart from smooth or blended ones (those
// get the per-corner light).
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "gui/XvfbServer.h"
#include "platform/desktop/GpuMeshCache.h"
#include "platform/desktop/Window.h"
#include "platform/render/Mesh.h"
#include "support/EngineFixture.h"

namespace {

// Every triangle with three vertices of its own, as flat-shaded models are built.
std::shared_ptr<eng::Mesh> Unwelded(const eng::Mesh& source) {
    auto m = eng::Mesh::Create("Unwelded");
    for (uint32_t i : source.indices) {
        m->indices.push_back(uint32_t(m->vertices.size()));
        m->vertices.push_back(source.vertices[i]);
    }
    m->MarkChanged();
    return m;
}

// The GPU copy's vertices as each index of the mesh reaches them.
std::vector<eng::Vertex> ReadBack(const eng::GpuMesh& gpu) {
    std::vector<eng::Vertex> out;
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    const auto* vertices = static_cast<const eng::Vertex*>(glMapBufferRange(
        GL_ARRAY_BUFFER, 0, GLsizeiptr(gpu.uploadedVertices * sizeof(eng::Vertex)), GL_MAP_READ_BIT));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    const auto* indices = static_cast<const uint32_t*>(
        glMapBufferRange(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(gpu.indexCount * sizeof(uint32_t)), GL_MAP_READ_BIT));
    if (vertices && indices)
        for (int32_t i = 0; i < gpu.indexCount; ++i) out.push_back(vertices[indices[i]]);
    glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER);
    glUnmapBuffer(GL_ARRAY_BUFFER);
    return out;
}

bool SameVertices(const eng::Mesh& mesh, const std::vector<eng::Vertex>& reached) {
    if (reached.size() != mesh.indices.size()) return false;
    for (size_t i = 0; i < reached.size(); ++i)
        if (std::memcmp(&reached[i], &mesh.vertices[mesh.indices[i]], sizeof(eng::Vertex)) != 0) return false;
    return true;
}

class GpuMeshCacheTest : public test::EngineTest {};

TEST_F(GpuMeshCacheTest, RepeatedVerticesUploadOnceAndFlatFacesAreFound) {
    if (!test::XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed; the window cannot be tested here";
    test::XvfbServer x;
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    setenv("DISPLAY", x.display().c_str(), 1);
    {
        eng::Window window;
        ASSERT_TRUE(window.Open("meshes", 64, 64));
        eng::GpuMeshCache cache;
        unsigned instances = 0;
        glGenBuffers(1, &instances);

        // A flat box with a colour per face, one vertex per triangle corner (36).
        auto faces = Unwelded(*eng::Mesh::Box());
        for (size_t v = 0; v < faces->vertices.size(); ++v)
            faces->vertices[v].color = eng::Color(0.1f * float(v / 6), 0.5f, 0.2f, 1.0f);
        faces->MarkChanged();
        // Colours blended across each triangle: not flat.
        auto blended = eng::Mesh::Box();
        for (size_t v = 0; v < blended->vertices.size(); ++v)
            blended->vertices[v].color = eng::Color(float(v % 3) * 0.4f, 0.6f, 0.3f, 1.0f);
        blended->MarkChanged();
        const auto smooth = eng::Mesh::Sphere(0.5f, 12, 8);  // normals differ across each triangle
        // A position that differs only in its sign bit is a different vertex.
        auto signs = eng::Mesh::Create("Signs");
        eng::Vertex a, b, c;
        a.position = {0.0f, 0.0f, 0.0f};
        b.position = {-0.0f, 0.0f, 0.0f};
        c.position = {1.0f, 0.0f, 0.0f};
        signs->AddTriangle(a, c, a);
        signs->AddTriangle(b, c, a);
        signs->MarkChanged();

        struct Case {
            const char* name;
            const eng::Mesh* mesh;
            size_t uploaded;
            bool flat;
        };
        const Case cases[] = {
            {"flat box, a vertex per corner", faces.get(), 24, true},
            {"box with blended colours", blended.get(), 24, false},
            {"smooth sphere", smooth.get(), smooth->vertices.size(), false},
            {"signed zero", signs.get(), 3, true},
        };
        for (const Case& k : cases) {
            SCOPED_TRACE(k.name);
            const eng::GpuMesh* gpu = cache.Get(*k.mesh, instances, 1);
            ASSERT_NE(gpu, nullptr);
            EXPECT_EQ(gpu->uploadedVertices, k.uploaded);
            EXPECT_EQ(gpu->flatFaces, k.flat);
            EXPECT_TRUE(SameVertices(*k.mesh, ReadBack(*gpu))) << "an index reaches another vertex than it named";
        }

        // An edited mesh is uploaded again, welded anew.
        faces->vertices[0].color = eng::Color(1.0f, 0.0f, 0.0f, 1.0f);
        faces->MarkChanged();
        const eng::GpuMesh* edited = cache.Get(*faces, instances, 2);
        ASSERT_NE(edited, nullptr);
        EXPECT_EQ(edited->uploadedVertices, 25u);
        EXPECT_FALSE(edited->flatFaces);
        EXPECT_TRUE(SameVertices(*faces, ReadBack(*edited)));
        glDeleteBuffers(1, &instances);
    }
    unsetenv("DISPLAY");
}

}  // namespace
