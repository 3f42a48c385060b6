// Merging a chunk's scenery: static renderers sharing a material become one
// mesh in the chunk's space; everything else is left alone.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/LODGroup.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/RendererIndex.h"
#include "platform/render/StaticBatcher.h"
#include "support/EngineFixture.h"

namespace {

using eng::Vector3;

class StaticBatcherTest : public test::EngineTest {
protected:
    eng::MeshRenderer& Add(eng::GameObject& chunk, Vector3 at, std::shared_ptr<eng::Material> m, bool isStatic = true,
                           Vector3 scale = Vector3(1.0f)) {
        auto& o = eng::GameObject::Create("Piece", &chunk.transform());
        o.transform().SetPosition(at);
        o.transform().SetLocalScale(scale);
        auto& r = o.AddComponent<eng::MeshRenderer>();
        r.isStatic = isStatic;
        r.mesh = box;
        r.SetSharedMaterial(std::move(m));
        return r;
    }
    std::shared_ptr<eng::Mesh> box = eng::Mesh::Box();
};

TEST_F(StaticBatcherTest, StaticRenderersOfOneMaterialBecomeOneMeshWhereTheyStood) {
    auto& chunk = eng::GameObject::Create("Chunk");
    chunk.transform().SetPosition({100, 0, 50});
    auto wall = eng::Material::Create("Wall"), roof = eng::Material::Create("Roof");
    eng::MeshRenderer& a = Add(chunk, {100, 0, 50}, wall);
    eng::MeshRenderer& b = Add(chunk, {110, 2, 50}, wall, true, {2, 2, 2});
    eng::MeshRenderer& mirrored = Add(chunk, {120, 0, 50}, wall, true, {-1, 1, 1});
    eng::MeshRenderer& lonelyRoof = Add(chunk, {100, 5, 50}, roof);
    eng::MeshRenderer& moving = Add(chunk, {130, 0, 50}, wall, false);
    eng::MeshRenderer& detailed = Add(chunk, {140, 0, 50}, wall);
    detailed.gameObject().AddComponent<eng::LODGroup>();
    Frame();

    const eng::StaticBatcher::Result result = eng::StaticBatcher::Combine(chunk);
    ASSERT_EQ(result.batches.size(), 1u);
    EXPECT_EQ(result.merged, 3);
    const eng::MeshRenderer& batch = *result.batches.front();
    EXPECT_TRUE(batch.isStatic);
    EXPECT_EQ(batch.sharedMaterial(), wall.get());
    EXPECT_EQ(batch.transform().parent(), &chunk.transform());
    const eng::Mesh& merged = *batch.drawnMesh();
    EXPECT_EQ(merged.vertexCount(), 3 * box->vertexCount());
    EXPECT_EQ(merged.triangleCount(), 3 * box->triangleCount());
    EXPECT_TRUE(merged.Validate());
    // In the chunk's space: the second box is centred 10 m along and 2 m up, twice the size.
    const eng::Bounds bounds = merged.bounds();
    EXPECT_NEAR(bounds.min().x, -0.5f, 1e-4f);
    EXPECT_NEAR(bounds.max().x, 20.5f, 1e-4f);
    EXPECT_NEAR(bounds.max().y, 3.0f, 1e-4f);
    // The mirrored box keeps its faces outwards: every triangle's winding agrees with its normal.
    for (size_t i = 0; i < merged.indices.size(); i += 3) {
        const eng::Vertex& p = merged.vertices[merged.indices[i]];
        const eng::Vertex& q = merged.vertices[merged.indices[i + 1]];
        const eng::Vertex& r = merged.vertices[merged.indices[i + 2]];
        // Clockwise seen from the front: in a left-handed frame (q-p) x (r-p) points along the normal.
        EXPECT_GT(glm::dot(glm::cross(q.position - p.position, r.position - p.position), p.normal), 0.0f)
            << "triangle " << i / 3;
    }
    for (const eng::MeshRenderer* r : {&a, &b, &mirrored}) EXPECT_FALSE(r->enabled());
    for (const eng::MeshRenderer* r : {&lonelyRoof, &moving, &detailed}) EXPECT_TRUE(r->enabled());
}

// A city builder merges each chunk as it builds it, before the scene wakes.
eng::StaticBatcher::Result builtChunk;
void BuildChunk(eng::Scene&) {
    auto& chunk = eng::GameObject::Create("Chunk");
    auto box = eng::Mesh::Box();
    auto wall = eng::Material::Create("Wall");
    for (int i = 0; i < 3; ++i) {
        auto& o = eng::GameObject::Create("House", &chunk.transform());
        o.transform().SetPosition({float(i) * 10.0f, 0, 0});
        auto& r = o.AddComponent<eng::MeshRenderer>();
        r.isStatic = true;
        r.mesh = box;
        r.SetSharedMaterial(wall);
    }
    builtChunk = eng::StaticBatcher::Combine(chunk);
}
eng::SceneRegistration chunkScene("StaticBatcherChunk", &BuildChunk);

TEST_F(StaticBatcherTest, ABuilderMergesItsChunkBeforeTheSceneWakes) {
    builtChunk = {};
    ASSERT_TRUE(eng::SceneManager::LoadScene("StaticBatcherChunk"));
    Frame();
    Frame();
    EXPECT_EQ(builtChunk.merged, 3);
    ASSERT_EQ(builtChunk.batches.size(), 1u);
    // Only the merged mesh is drawn.
    EXPECT_EQ(eng::RendererIndex::Get().size(), 1u);
    EXPECT_TRUE(builtChunk.batches.front()->isActiveAndEnabled());
}

}  // namespace
