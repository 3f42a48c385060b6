#pragma once
// Draws the rendering model with OpenGL ES 3: for each enabled camera, the
// sky, lit and unlit meshes (one directional light plus ambient colour,
// textures with offsets, vertex colours, distance fog, projector beams),
// then transparent and additive surfaces, particles and line strips.
// Meshes outside the view are culled; renderers sharing a mesh and a
// material draw as one instanced call. Once warm a frame allocates nothing.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/desktop/AnimatorPoses.h"
#include "platform/desktop/GlProgram.h"
#include "platform/desktop/GpuMeshCache.h"
#include "platform/desktop/GpuTextureCache.h"
#include "platform/desktop/Shaders.h"
#include "platform/engine/Math.h"

namespace eng {

class Camera;
class Material;
class Mesh;

struct RenderStats {
    int drawCalls = 0;
    int instances = 0;  // meshes drawn
    int culled = 0;     // meshes outside every view
    int sprites = 0;    // particle and line quads
};

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Compiles the programs; false and a log line when the GPU refuses them.
    bool Init();
    // Draws every camera into the current framebuffer of `width` x `height` pixels.
    void Draw(int width, int height);
    const RenderStats& stats() const { return stats_; }

private:
    struct Item {
        Matrix4 world;
        const Mesh* mesh;
        const Material* material;
        float distance;  // from the camera, for back-to-front order
        uint8_t pass;    // 0 sky, 1 opaque, 2 transparent, 3 additive
    };
    struct SpriteVertex {
        Vector3 position;
        Vector2 uv;
        uint32_t color;  // RGBA8
    };
    struct SpriteRun {
        const Material* material;
        uint32_t first, count;  // vertices
        bool round;             // an untextured particle: a soft dot
    };

    void DrawCamera(const Camera& camera, int width, int height);
    void SetFrameUniforms(const GlProgram& p, const Vector3& cameraPosition);
    void Gather(const Camera& camera, const Matrix4& viewProj);
    // Draws the gathered items of passes firstPass..lastPass.
    void DrawItems(const Matrix4& viewProj, const Vector3& eye, uint8_t firstPass, uint8_t lastPass);
    void DrawSky(const Material& sky, const Matrix4& viewProj);
    void BuildSprites(const Camera& camera);
    void DrawSprites(const Matrix4& viewProj, const Vector3& cameraPosition);
    void BindMaterial(const GlProgram& p, const Material& m);
    void SetBlend(uint8_t pass);

    GlProgram mesh_, sprite_, sky_;
    GpuMeshCache meshes_;
    GpuTextureCache textures_;
    AnimatorPoses poses_;
    unsigned instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    unsigned spriteVao_ = 0, spriteBuffer_ = 0;
    size_t spriteCapacity_ = 0;
    unsigned skyVao_ = 0;
    std::vector<Item> items_;
    std::vector<uint32_t> order_;  // items_ sorted into drawing order
    std::vector<Matrix4> instances_;
    std::vector<SpriteVertex> sprites_;
    std::vector<SpriteRun> spriteRuns_;
    std::vector<Matrix4> projectors_;
    std::vector<Vector4> projectorColors_;
    std::array<float, shaders::kMaxProjectors> projectorRanges_{};
    RenderStats stats_;
    int frame_ = 0;
    bool warnedNoCamera_ = false;
};

}  // namespace eng
