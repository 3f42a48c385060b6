#pragma once
// Draws the rendering model with OpenGL ES 3: for each enabled camera, the
// sky, lit and unlit meshes (one directional light plus ambient colour,
// textures with offsets, vertex colours, distance fog, projector beams),
// then transparent and additive surfaces, particles, line strips and texts
// placed in the world. The renderer index says what a camera sees; renderers
// sharing a mesh and a material draw as one instanced call, and these calls
// go near to far so the depth test spares the shading of what is hidden.
// Each surface is drawn by a program variant with only the work it needs: no
// texture lookup without a texture, no fog nearer than the fog starts, light
// once per corner on flat-shaded faces, and the beam loop only on surfaces a
// projector reaches and only inside the screen rectangle the beams can cover.
// Surfaces wholly past the end of linear fog are not drawn when the screen is
// cleared to the fog colour. Once warm a frame allocates nothing.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/desktop/AnimatorPoses.h"
#include "platform/desktop/GlProgram.h"
#include "platform/desktop/GpuMeshCache.h"
#include "platform/desktop/GpuTextureCache.h"
#include "platform/desktop/Shaders.h"
#include "platform/engine/Math.h"
#include "platform/render/ViewVolume.h"

namespace eng {

class Camera;
class Material;
class Mesh;

struct RenderStats {
    int drawCalls = 0;
    int instances = 0;  // meshes drawn
    int64_t triangles = 0;  // of the meshes drawn, each instance counted
    int flushes = 0;        // times the drawing so far was handed to the rasteriser mid-frame
    int culled = 0;     // meshes outside every view
    int hiddenByFog = 0;  // meshes wholly past the end of linear fog, on a screen cleared to the fog colour
    int sprites = 0;    // particle, line and text quads
    int programs = 0;   // mesh program variants built so far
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
    // Draws every surface with the full program (texture, vertex colours, fog,
    // beams over the whole screen, light per pixel), as before variants were
    // chosen, and draws surfaces hidden past the fog too. The picture must not
    // change; tests compare the two.
    void SetFullShading(bool on) { fullShading_ = on; }

private:
    struct Item {
        Matrix4 world;
        const Mesh* mesh;
        const Material* material;
        float distance;   // from the camera, for back-to-front order
        float front;      // from the camera to the nearest point of its bounding sphere (0 inside it)
        uint8_t pass;     // 0 sky, 1 opaque, 2 transparent, 3 additive
        uint8_t effects;  // shaders::kBeams and shaders::kFog when they reach it
        bool ground;      // so large (the ground, a terrain) that it draws after the other opaque surfaces
        bool pastFog;     // fogged and wholly past the end of linear fog: the fog colour all over
    };
    // Items drawn by one call: the same mesh, material and effects.
    struct Run {
        uint32_t begin, end;  // in order_
        float front;          // the nearest of its items
    };
    struct MeshProgram {
        GlProgram program;
        bool tried = false;
        int viewProj = -1, texture = -1, color = -1, uvTransform = -1, lightDirection = -1, lightColor = -1,
            ambient = -1, projectorCount = -1, projector = -1, projectorColor = -1, projectorRange = -1,
            fogScale = -1, fogMode = -1;
    };
    struct PixelRect {
        int x = 0, y = 0, width = 0, height = 0;
        bool empty() const { return width <= 0 || height <= 0; }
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
        unsigned texture;       // a GL texture of its own (the font), else the material's
    };

    void DrawCamera(const Camera& camera, int width, int height);
    void SetFrameUniforms(const GlProgram& p, const Vector3& cameraPosition);
    // The program of a variant, built on first use; nullptr when the GPU refused it.
    MeshProgram* Variant(unsigned features);
    void UseVariant(MeshProgram& p, const Matrix4& viewProj, const Vector3& eye);
    void PrepareLights(const Matrix4& viewProj, const PixelRect& viewport);
    void Gather(const Camera& camera, const Matrix4& viewProj);
    // Orders the runs of opaque items front to back, each run staying one call.
    void OrderOpaqueRuns();
    // Draws the gathered items of passes firstPass..lastPass.
    void DrawItems(const Matrix4& viewProj, const Vector3& eye, uint8_t firstPass, uint8_t lastPass);
    void DrawSky(const Material& sky, const Matrix4& viewProj);
    void BuildSprites(const Camera& camera);
    void BuildTexts(const Camera& camera);
    void DrawSprites(const Matrix4& viewProj, const Vector3& cameraPosition);
    void BindMaterial(const MeshProgram& p, const Material& m);
    void SetBlend(uint8_t pass);
    void CountForFlush(int64_t triangles);

    std::array<MeshProgram, shaders::kMeshVariants> meshPrograms_;
    GlProgram sprite_, sky_;
    GpuMeshCache meshes_;
    GpuTextureCache textures_;
    AnimatorPoses poses_;
    unsigned instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    unsigned spriteVao_ = 0, spriteBuffer_ = 0;
    size_t spriteCapacity_ = 0;
    unsigned skyVao_ = 0;
    std::vector<uint32_t> visible_;  // renderer index entries the camera sees
    std::vector<Item> items_;
    std::vector<uint32_t> order_;  // items_ sorted into drawing order
    std::vector<uint32_t> runOrder_;  // order_ again, the opaque runs front to back
    std::vector<Run> runs_;
    std::vector<Matrix4> instances_;
    std::vector<SpriteVertex> sprites_;
    std::vector<SpriteRun> spriteRuns_;
    std::vector<Matrix4> projectors_;
    std::vector<Vector4> projectorColors_;
    std::array<float, shaders::kMaxProjectors> projectorRanges_{};
    std::vector<ViewVolume> projectorVolumes_;
    PixelRect viewport_, beamRect_;  // the camera's pixels; where the beams may fall (empty: nowhere)
    bool beamsEverywhere_ = false;   // the beams may fall anywhere on the screen
    bool fullShading_ = false;
    Vector3 sunDirection_{0.0f, -1.0f, 0.0f}, sunLight_{0.0f}, ambient_{0.0f};
    RenderStats stats_;
    int64_t unflushedTriangles_ = 0;  // drawn since the last flush
    int frame_ = 0;
    bool warnedNoCamera_ = false;
};

}  // namespace eng
