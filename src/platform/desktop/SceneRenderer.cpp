/*
 * Draws the scene through OpenGL ES 3, one enabled camera after another. For a camera it first
 * works out the lights and projector beams, then collects the visible mesh renderers, sorts them
 * and uploads their world matrices as instance data. Opaque surfaces are drawn before the sky,
 * then transparent and additive ones, and last the camera-facing or flat quads built for
 * particles, lines and world texts. The steps hand their results on through shared member lists,
 * so their order matters: beams are needed to choose shader features, and the sorted order must
 * match the uploaded matrices index for index. Init must have succeeded before the first frame,
 * with the GL context current.
 */
#include "platform/desktop/SceneRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <imgui.h>
#include <imgui_internal.h>  // ImTextCharFromUtf8, to walk a label by characters

#include "platform/desktop/Shaders.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Projector.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RendererIndex.h"
#include "platform/render/Screen.h"
#include "platform/render/WorldText.h"

namespace eng {

namespace {

// The values are the drawing order. Gather sorts items by this number and DrawItems takes a span
// of neighbouring passes, so a new pass has to be numbered by when it should be drawn.
enum Pass : uint8_t { kSky = 0, kOpaque = 1, kTransparent = 2, kAdditive = 3 };

// Kinds without a case of their own, Lit among them, are drawn as opaque: depth written, back
// faces culled and no blending.
uint8_t PassOf(ShaderKind k) {
    switch (k) {
    case ShaderKind::Sky: return kSky;
    case ShaderKind::Transparent: return kTransparent;
    case ShaderKind::Additive: return kAdditive;
    default: return kOpaque;
    }
}

// Uploads `bytes` into a stream buffer, growing it with headroom so warm frames reuse it.
void UploadStream(GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Growth adds half again: with no storage yet, 1000 bytes reserve 1500, and a later 1400 fits
    // without a new allocation. glBufferData replaces the storage but keeps the buffer's name, so
    // attribute pointers already recorded in a vertex array still refer to it.
    if (bytes > capacity) {
        capacity = bytes + bytes / 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
}

// Red goes in the lowest byte, so on a little-endian machine the bytes lie in memory as r, g, b,
// a, the order in which the sprite attribute reads them. Opaque red, bytes 255, 0, 0, 255, packs
// to 0xFF0000FF.
uint32_t Pack(Color c) {
    const Color32 q = Color32::From(c);
    return uint32_t(q.r) | uint32_t(q.g) << 8 | uint32_t(q.b) << 16 | uint32_t(q.a) << 24;
}

Color Mix(const Color& a, const Color& b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// Built on first use and kept until the program ends, so the plain pointers to it that items hold
// within a frame stay valid.
const Material& DefaultMaterial() {
    static const std::shared_ptr<Material> m = Material::Create("Default", ShaderKind::Lit);
    return *m;
}

const Material& DefaultParticleMaterial() {
    static const std::shared_ptr<Material> m = Material::Create("Default-Particle", ShaderKind::Transparent);
    return *m;
}

// Beams may fall a little outside the projected corners through rounding.
constexpr int kBeamMarginPixels = 2;
// A clip-space w at or below this counts as behind the eye. Dividing by such a w would mirror the
// point or throw it far off, and the screen rectangle made from it would be wrong.
constexpr float kBehindEye = 1e-4f;
// Triangles drawn between two hand-overs to the rasteriser (see CountForFlush).
constexpr int64_t kFlushTriangles = 10000;
// The fog shader's least span from start to end (metres), so a zero span divides by no zero.
constexpr float kFogSpan = 0.001f;
// A surface wider than this (metres, bounding radius) is ground or terrain.
constexpr float kGroundRadius = 100.0f;
// A small scene (a lot, a garage) has room for all its renderers in the frame's
// lists at once, so turning the camera onto parts not seen before allocates
// nothing; a city's lists grow with what it shows beyond this many.
constexpr size_t kRoomForRenderers = 4096;
// Blocks up to this size stay in the heap when freed (see Init).
constexpr int kDriverBlockBytes = 32 << 20;  // the most glibc accepts for the mmap threshold

// A layer outside 0 to 31 has no bit in the mask and is drawn by any camera; testing the range
// first also keeps the shift defined. Layer 5 is drawn when bit 5 of the mask (value 32) is set.
bool LayerDrawn(const Camera& camera, const GameObject& o) {
    return o.layer < 0 || o.layer > 31 || (camera.cullingMask & (1u << unsigned(o.layer))) != 0;
}

const Material& DefaultTextMaterial() {
    static const std::shared_ptr<Material> m = Material::Create("Default-Text", ShaderKind::Transparent);
    return *m;
}

}  // namespace

// A name of zero means the object was not created, as when Init failed early. The GL context has
// to be current here, because the delete calls act on it.
SceneRenderer::~SceneRenderer() {
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (spriteBuffer_) glDeleteBuffers(1, &spriteBuffer_);
    if (spriteVao_) glDeleteVertexArrays(1, &spriteVao_);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
}

// The programs are built before any buffer or vertex array, so a refused shader returns false with
// none of those created. The sprite vertex layout is recorded once in its vertex array, and
// DrawSprites later only binds that.
bool SceneRenderer::Init() {
#if defined(__GLIBC__)
    // A software GL driver takes and frees megabytes of vertex and buffer storage
    // every frame; by default glibc hands such blocks back to the kernel and the
    // next frame faults them in again. Keep them in the heap instead.
    mallopt(M_MMAP_THRESHOLD, kDriverBlockBytes);
    // Freed memory at the top of the heap is given back only beyond this limit, here 64 MiB, twice
    // the block size above. With a lower limit, freeing one large block could already shrink the
    // heap and undo the first setting.
    mallopt(M_TRIM_THRESHOLD, 2 * kDriverBlockBytes);
#endif
    // The fullest variant proves the GPU takes the mesh program; the others are built when first drawn.
    if (!Variant(shaders::kMeshVariants - 1) ||
        !sprite_.Build("sprite", shaders::kSpriteVertex, shaders::kSpriteFragment) ||
        !sky_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment))
        return false;
    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &skyVao_);
    glGenVertexArrays(1, &spriteVao_);
    glGenBuffers(1, &spriteBuffer_);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
    const GLsizei stride = sizeof(SpriteVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE normalises the four bytes, so 255 arrives in the shader as 1.0. The layout must stay
    // in step with Pack, which fills this field.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
    glBindVertexArray(0);
    // PrepareLights stops at this many projectors, so these two lists do not grow again while
    // frames are drawn.
    projectors_.reserve(shaders::kMaxProjectors);
    projectorColors_.reserve(shaders::kMaxProjectors);
    return true;
}

// Runs once per frame. Counters are cleared and poses updated before the camera loop, as Gather
// looks poses up for each camera. Cameras draw in list order, so a later one paints over an
// earlier one wherever their rectangles overlap.
void SceneRenderer::Draw(int width, int height) {
    ++frame_;
    unflushedTriangles_ = 0;
    stats_ = RenderStats{};
    Screen::SetSize(width, height);
    poses_.Update();
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, width, height);
    glViewport(0, 0, width, height);
    const auto& cameras = Camera::all();
    if (cameras.empty()) {
        // The first scene is built at the end of the first frame.
        if (!warnedNoCamera_ && frame_ > 1) Log("no camera is enabled; the screen stays empty");
        // Set from the second frame on, so the message is logged at most once.
        warnedNoCamera_ = warnedNoCamera_ || frame_ > 1;
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const Camera* c : cameras)
        if (c->isActiveAndEnabled()) DrawCamera(*c, width, height);
    // Leaves the state plain for whatever draws next: no scissor, depth test or culling, and the
    // full viewport. Depth writes go back on because the last pass may have turned them off.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    // Idle meshes and textures are looked for only on every sixtieth frame. The frame number
    // passed here is the same counter given to the caches' Get calls.
    if (frame_ % 60 == 0) {
        meshes_.ReleaseIdle(frame_);
        textures_.ReleaseIdle(frame_);
    }
}

void SceneRenderer::DrawCamera(const Camera& camera, int width, int height) {
    const Rect r = camera.pixelRect();
    const int x = int(std::lround(r.x)), y = int(std::lround(r.y));
    const int w = int(std::lround(r.width)), h = int(std::lround(r.height));
    // A camera whose rectangle rounds to no pixels is skipped before any GL state is touched.
    if (w <= 0 || h <= 0) return;
    viewport_ = PixelRect{x, y, w, h};
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor, so this is what keeps the camera's clear
    // inside its own rectangle.
    glScissor(x, y, w, h);
    // The previous camera may have ended on a transparent pass with depth writes off, and glClear
    // leaves the depth buffer alone while they are masked.
    glDepthMask(GL_TRUE);
    const Material* sky = RenderSettings::skybox.get();
    // The Skybox flag alone is not enough: without a material of the Sky kind the camera shows its
    // background colour, as SolidColor would.
    const bool drawSky = camera.clearFlags == CameraClearFlags::Skybox && sky && sky->shader == ShaderKind::Sky;
    switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor: {
        const Color& c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    }
    case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::Nothing: break;
    }
    const Matrix4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
    // Has to come before Gather, which tests surfaces against the beam volumes and the beam
    // rectangle made here.
    PrepareLights(viewProj, viewport_);
    Gather(camera, viewProj);
    DrawItems(viewProj, camera.transform().position(), kSky, kOpaque);
    // After the opaque surfaces, so the depth test skips every pixel they cover.
    if (drawSky) DrawSky(*sky, viewProj);
    DrawItems(viewProj, camera.transform().position(), kTransparent, kAdditive);
    // BuildSprites empties the sprite lists and BuildTexts appends to them, so the two cannot be
    // swapped. DrawSprites then uploads both results in one go.
    BuildSprites(camera);
    BuildTexts(camera);
    DrawSprites(viewProj, camera.transform().position());
}

// The sun, the ambient light and the projectors of this camera's frame, with
// the screen rectangle the beams can fall in.
void SceneRenderer::PrepareLights(const Matrix4& viewProj, const PixelRect& viewport) {
    const Light* sun = nullptr;  // the first enabled directional light
    for (const Light* l : Light::all())
        if (l->type == LightType::Directional && l->isActiveAndEnabled()) {
            sun = l;
            break;
        }
    // Without a sun the colour is black, so the downward direction adds no light but still gives
    // the shader a unit vector.
    sunDirection_ = sun ? sun->transform().forward() : Vector3(0.0f, -1.0f, 0.0f);
    const Color sunColor = sun ? sun->color : Color{0, 0, 0, 1};
    const float intensity = sun ? sun->intensity : 0.0f;
    sunLight_ = Vector3(sunColor.r * intensity, sunColor.g * intensity, sunColor.b * intensity);
    const Color& amb = RenderSettings::ambientLight;
    const float ai = RenderSettings::ambientIntensity;
    ambient_ = Vector3(amb.r * ai, amb.g * ai, amb.b * ai);

    projectors_.clear();
    projectorColors_.clear();
    projectorVolumes_.clear();
    beamsEverywhere_ = false;
    // The rectangle starts inside out, its low corner at the viewport's far edge and its high
    // corner at the near one, so the first projected corner inside the viewport sets both.
    int x0 = viewport.x + viewport.width, y0 = viewport.y + viewport.height, x1 = viewport.x, y1 = viewport.y;
    for (const Projector* p : Projector::all()) {
        if (!p->isActiveAndEnabled() || !p->material) continue;
        // Enabled projectors past the shader's array size are dropped in list order; there is no
        // choice by distance or strength.
        if (projectors_.size() >= size_t(shaders::kMaxProjectors)) break;
        const Matrix4 m = p->WorldToProjectorMatrix();
        const Material& mat = *p->material;
        const float strength = mat.HasFloat("_Intensity") ? mat.GetFloat("_Intensity") : 1.0f;
        // Written before the push, so the list's size is the slot this projector is about to take.
        // An orthographic beam is given range 0 instead of its far plane.
        projectorRanges_[projectors_.size()] = p->orthographic ? 0.0f : p->farClipPlane;
        projectors_.push_back(m);
        projectorColors_.emplace_back(mat.color.r, mat.color.g, mat.color.b, strength * mat.color.a);
        projectorVolumes_.emplace_back(m);
        // The beam's volume seen by the camera: its eight corners bound what it can light.
        const Matrix4 toWorld = glm::inverse(m);
        // The three bits of the corner number choose the sign of x, y and z: corner 5 (binary 101)
        // is (1, -1, 1). Once a beam has reached behind the eye, the corners of later beams are
        // skipped, since the rectangle is then the whole viewport; their matrices and colours are
        // still collected.
        for (int corner = 0; corner < 8 && !beamsEverywhere_; ++corner) {
            const Vector4 ndc(corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f, 1.0f);
            const Vector4 world = toWorld * ndc;
            const Vector4 clip = viewProj * Vector4(Vector3(world) / world.w, 1.0f);
            if (clip.w <= kBehindEye) {
                beamsEverywhere_ = true;  // part of the beam is behind the eye
                break;
            }
            // Maps -1..1 to pixels: in a viewport 800 wide at x 0, a clip.x / clip.w of 0.5 gives
            // (0.25 + 0.5) * 800 = 600, and with the margin the rectangle spans at least 598 to
            // 602.
            const float px = float(viewport.x) + (clip.x / clip.w * 0.5f + 0.5f) * float(viewport.width);
            const float py = float(viewport.y) + (clip.y / clip.w * 0.5f + 0.5f) * float(viewport.height);
            x0 = std::min(x0, int(std::floor(px)) - kBeamMarginPixels);
            y0 = std::min(y0, int(std::floor(py)) - kBeamMarginPixels);
            x1 = std::max(x1, int(std::ceil(px)) + kBeamMarginPixels);
            y1 = std::max(y1, int(std::ceil(py)) + kBeamMarginPixels);
        }
    }
    // Clipping to the viewport leaves a beam wholly to one side with no width. For pixels -50 to
    // -10 in a viewport 0 to 800, x0 goes from -52 to 0 and x1 stays at 0.
    x0 = std::max(x0, viewport.x);
    y0 = std::max(y0, viewport.y);
    x1 = std::min(x1, viewport.x + viewport.width);
    y1 = std::min(y1, viewport.y + viewport.height);
    beamRect_ = beamsEverywhere_ ? viewport : PixelRect{x0, y0, x1 - x0, y1 - y0};
    if (projectors_.empty()) beamRect_ = PixelRect{};
}

// Fills items_ with what this camera sees, sorts order_, a list of indices into it, and uploads
// the world matrices in that order. DrawItems relies on order_[i] and instance i meaning the same
// surface, so order_ must not change after the upload.
void SceneRenderer::Gather(const Camera& camera, const Matrix4& viewProj) {
    items_.clear();
    const Vector3 eye = camera.transform().position();
    RendererIndex& index = RendererIndex::Get();
    index.Refresh();
    CullView view(viewProj, eye);
    view.layerMask = camera.cullingMask;
    view.farDistance = camera.farClipPlane;
    view.layerDistances = camera.layerCullDistances.data();
    if (const size_t room = std::min(index.size(), kRoomForRenderers); items_.capacity() < room) {
        items_.reserve(room);
        order_.reserve(room);
        instances_.reserve(room);
    }
    visible_.clear();
    index.Cull(view, visible_);
    stats_.culled += int(index.size() - visible_.size());
    const bool beams = !beamRect_.empty();
    // Linear fog leaves everything nearer than its start untouched.
    const bool linearFog = RenderSettings::fogMode == FogMode::Linear;
    // Past its end linear fog paints a surface the fog colour; where the screen
    // is cleared to that same colour such a surface cannot be seen, so it is
    // not drawn (a city in haze then costs only what shows through the haze).
    const Material* sky = RenderSettings::skybox.get();
    // True when bare pixels end up in the background colour. That includes a Skybox camera without
    // a usable sky material, which is cleared the same way.
    const bool clearsToColour = camera.clearFlags == CameraClearFlags::SolidColor ||
                                (camera.clearFlags == CameraClearFlags::Skybox && !(sky && sky->shader == ShaderKind::Sky));
    const Color& fogColour = RenderSettings::fogColor;
    const Color& clearColour = camera.backgroundColor;
    const bool hiddenPastFog = !fullShading_ && RenderSettings::fog && linearFog && clearsToColour &&
                               fogColour.r == clearColour.r && fogColour.g == clearColour.g &&
                               fogColour.b == clearColour.b;
    // The distance at which linear fog is complete. With start and end both at 50 it becomes
    // 50.001, in line with the least span the shader uses.
    const float fogComplete = std::max(RenderSettings::fogEndDistance, RenderSettings::fogStartDistance + kFogSpan);
    bool glowPastFog = false;
    for (uint32_t id : visible_) {
        const RendererIndex::Entry& e = index.entry(id);
        const MeshRenderer* r = e.renderer;
        const Mesh* mesh = r->drawnMesh();
        if (!mesh || mesh->indices.empty()) continue;
        const Material* material = r->sharedMaterial();
        if (!material) material = &DefaultMaterial();
        Matrix4 world = e.world;
        Vector3 centre = e.centre;
        float radius = e.radius;
        // A pose moves the surface away from the transform and bounds kept in the index, so centre
        // and radius are worked out again. The radius takes the longest axis scale, so the sphere
        // still encloses an unevenly scaled mesh: extents (1, 2, 2) have length 3, and axis scales
        // 1, 1, 2 make the radius 6.
        if (const Matrix4* pose = poses_.Find(r->transform())) {
            world = *pose * world;
            const Bounds& b = mesh->bounds();
            centre = Vector3(world * Vector4(b.center, 1.0f));
            radius = glm::length(b.extents) * std::max({glm::length(Vector3(world[0])), glm::length(Vector3(world[1])),
                                                        glm::length(Vector3(world[2]))});
        }
        const uint8_t pass = PassOf(material->shader);
        const float distance = glm::length(centre - eye);
        uint8_t effects = 0;
        // Only Lit surfaces can receive beams, and one touched volume is enough: the flag chooses
        // the shader variant, which then loops over the projectors itself.
        if (beams && material->shader == ShaderKind::Lit)
            for (const ViewVolume& v : projectorVolumes_)
                if (!v.Outside(centre, radius)) {
                    effects |= shaders::kBeams;
                    break;
                }
        const bool fogged = material->shader != ShaderKind::Additive && material->shader != ShaderKind::Sky;
        if (!fogged && distance + radius > fogComplete) glowPastFog = true;
        // Fog is left out only when the whole bounding sphere lies nearer than the start. With a
        // start of 100, a surface at 60 with radius 30 reaches 90 and goes without; with radius 50
        // it reaches 110 and is fogged. The exponential modes have no such clear zone.
        if (RenderSettings::fog && fogged && !(linearFog && distance + radius < RenderSettings::fogStartDistance))
            effects |= shaders::kFog;
        // The nearest distance is held at 0 when the eye is inside the sphere. A surface counts as
        // past the fog only when even its nearest point is, so one that straddles the limit is
        // still drawn.
        items_.push_back(Item{world, mesh, material, distance, std::max(distance - radius, 0.0f), pass, effects,
                              radius > kGroundRadius, fogged && distance - radius > fogComplete});
    }
    // A glow is not fogged: far surfaces in front of it must still hide it, so then they are drawn.
    if (hiddenPastFog && !glowPastFog)
        stats_.hiddenByFog = int(std::erase_if(items_, [](const Item& item) { return item.pastFog; }));
    // Indices are sorted rather than the items, which carry a whole matrix each.
    order_.resize(items_.size());
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    // Transparent surfaces go far to near before anything else, since blending depends on order,
    // and their render queue only settles equal distances. For the other passes the queue leads,
    // and comparing material, mesh and effects puts equal ones side by side so that they become
    // one instanced call. The pointer comparisons serve only this grouping; their direction has no
    // meaning.
    std::sort(order_.begin(), order_.end(), [this](uint32_t ia, uint32_t ib) {
        const Item& a = items_[ia];
        const Item& b = items_[ib];
        if (a.pass != b.pass) return a.pass < b.pass;
        if (a.pass == kTransparent && a.distance != b.distance) return a.distance > b.distance;
        if (a.material->renderQueue != b.material->renderQueue)
            return a.material->renderQueue < b.material->renderQueue;
        // The ground last: the depth test then spares its shading wherever something stands on it.
        if (a.pass == kOpaque && a.ground != b.ground) return b.ground;
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.effects != b.effects) return a.effects < b.effects;
        // Near first, so the depth test spares the shading of what they hide.
        return a.distance < b.distance;
    });
    // Must run after the sort, whose grouping it relies on, and before the matrices are copied,
    // because it rearranges order_.
    OrderOpaqueRuns();
    instances_.resize(items_.size());
    for (size_t i = 0; i < order_.size(); ++i) instances_[i] = items_[order_[i]].world;
    if (instances_.empty()) return;
    UploadStream(instanceBuffer_, instanceCapacity_, instances_.data(), instances_.size() * sizeof(Matrix4));
}

// A software rasteriser shades a pixel only when it passes the depth test, so
// what is near should reach the screen first: a street's front row of houses
// then spares the shading of the blocks behind it and of the far chunks.
// Runs (one instanced call each) keep their order within a render queue only
// by how near their nearest item is; the ground still comes last.
void SceneRenderer::OrderOpaqueRuns() {
    // There are never more runs than items: grow with the items, not on a frame of its own.
    if (runs_.capacity() < items_.capacity()) runs_.reserve(items_.capacity());
    if (runOrder_.capacity() < order_.capacity()) runOrder_.reserve(order_.capacity());
    runs_.clear();
    // The sort put lower passes first, so the opaque items are one unbroken span. Only that span
    // is rearranged; sky items before it and blended ones after it keep their places.
    size_t begin = 0;
    while (begin < order_.size() && items_[order_[begin]].pass < kOpaque) ++begin;
    size_t end = begin;
    while (end < order_.size() && items_[order_[end]].pass == kOpaque) ++end;
    for (size_t i = begin; i < end;) {
        const Item& first = items_[order_[i]];
        size_t j = i + 1;
        float front = first.front;
        // The same three tests end a run in DrawItems, so the two must be changed together or the
        // runs ordered here will not be the calls made there. A run is as near as its nearest
        // member: fronts of 40, 12 and 30 give 12.
        while (j < end && items_[order_[j]].mesh == first.mesh && items_[order_[j]].material == first.material &&
               items_[order_[j]].effects == first.effects) {
            front = std::min(front, items_[order_[j]].front);
            ++j;
        }
        runs_.push_back(Run{uint32_t(i), uint32_t(j), front});
        i = j;
    }
    if (runs_.size() < 2) return;
    // The comparison reads order_, which therefore stays untouched until the sort is done. Equal
    // runs fall back to their earlier position, which keeps the result the same for the same
    // input.
    std::sort(runs_.begin(), runs_.end(), [this](const Run& ra, const Run& rb) {
        const Item& a = items_[order_[ra.begin]];
        const Item& b = items_[order_[rb.begin]];
        if (a.material->renderQueue != b.material->renderQueue)
            return a.material->renderQueue < b.material->renderQueue;
        if (a.ground != b.ground) return b.ground;
        if (ra.front != rb.front) return ra.front < rb.front;
        return ra.begin < rb.begin;
    });
    // A copy is needed because order_ is overwritten while the runs are read. With runs [0, 2) at
    // front 30 and [2, 3) at front 5, the order 7, 4, 9 becomes 9, 7, 4.
    runOrder_.assign(order_.begin(), order_.end());
    size_t at = begin;
    for (const Run& r : runs_)
        for (uint32_t k = r.begin; k < r.end; ++k) order_[at++] = runOrder_[k];
}

// glUniform calls write to the program in use, so the caller must have made p current first. Both
// the mesh and the sprite program get their fog settings here; mode 0 means no fog at all.
void SceneRenderer::SetFrameUniforms(const GlProgram& p, const Vector3& eye) {
    glUniform3f(p.Uniform("uCameraPosition"), eye.x, eye.y, eye.z);
    const int mode = !RenderSettings::fog ? 0
                     : RenderSettings::fogMode == FogMode::Linear      ? 1
                     : RenderSettings::fogMode == FogMode::Exponential ? 2
                                                                       : 3;
    glUniform1i(p.Uniform("uFogMode"), mode);
    glUniform3f(p.Uniform("uFogParams"), RenderSettings::fogStartDistance, RenderSettings::fogEndDistance,
                RenderSettings::fogDensity);
    const Color& fog = RenderSettings::fogColor;
    glUniform3f(p.Uniform("uFogColor"), fog.r, fog.g, fog.b);
}

// Each combination of feature bits has its own program, compiled on first request: features 5 sets
// bits 0 and 2 and so gets defines 0 and 2. A refused one is remembered through `tried`, so it is
// compiled and logged once and later calls return null at once.
SceneRenderer::MeshProgram* SceneRenderer::Variant(unsigned features) {
    MeshProgram& p = meshPrograms_[features % shaders::kMeshVariants];
    if (p.tried) return p.program.id() ? &p : nullptr;
    p.tried = true;
    // The version line has to be the very first line of a GLSL source, so the defines follow it
    // and the shader text comes after both.
    std::string defines = "#version 300 es\n";
    std::string label = "mesh";
    for (unsigned bit = 0; bit < std::size(shaders::kFeatureDefines); ++bit)
        if (features & (1u << bit)) {
            defines += std::string("#define ") + shaders::kFeatureDefines[bit] + "\n";
            label += std::string(" ") + shaders::kFeatureDefines[bit];
        }
    const std::string vertex = defines + shaders::kMeshVertex;
    const std::string fragment = defines + shaders::kMeshFragment;
    if (!p.program.Build(label.c_str(), vertex.c_str(), fragment.c_str())) {
        Log("the " + label + " program was refused; surfaces that need it are not drawn");
        return nullptr;
    }
    const GlProgram& g = p.program;
    // A uniform that a variant does not use has location -1. glUniform ignores that value, and the
    // places that would do needless work test for it.
    p.viewProj = g.Uniform("uViewProj");
    p.texture = g.Uniform("uTexture");
    p.color = g.Uniform("uColor");
    p.uvTransform = g.Uniform("uUvTransform");
    p.lightDirection = g.Uniform("uLightDirection");
    p.lightColor = g.Uniform("uLightColor");
    p.ambient = g.Uniform("uAmbient");
    p.projectorCount = g.Uniform("uProjectorCount");
    p.projector = g.Uniform("uProjector");
    p.projectorColor = g.Uniform("uProjectorColor");
    p.projectorRange = g.Uniform("uProjectorRange");
    p.fogScale = g.Uniform("uFogScale");
    p.fogMode = g.Uniform("uFogMode");
    ++stats_.programs;
    return &p;
}

void SceneRenderer::UseVariant(MeshProgram& p, const Matrix4& viewProj, const Vector3& eye) {
    p.program.Use();
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &viewProj[0][0]);
    glUniform1i(p.texture, 0);
    glUniform3f(p.lightDirection, sunDirection_.x, sunDirection_.y, sunDirection_.z);
    glUniform3f(p.lightColor, sunLight_.x, sunLight_.y, sunLight_.z);
    glUniform3f(p.ambient, ambient_.x, ambient_.y, ambient_.z);
    // The count goes up even when the list is empty, so a program last used with beams does not go
    // on applying old ones.
    glUniform1i(p.projectorCount, int(projectors_.size()));
    if (!projectors_.empty() && p.projector >= 0) {
        glUniformMatrix4fv(p.projector, GLsizei(projectors_.size()), GL_FALSE, &projectors_[0][0][0]);
        glUniform4fv(p.projectorColor, GLsizei(projectorColors_.size()), &projectorColors_[0][0]);
        glUniform1fv(p.projectorRange, GLsizei(projectors_.size()), projectorRanges_.data());
    }
    if (p.fogMode >= 0) SetFrameUniforms(p.program, eye);
}

void SceneRenderer::BindMaterial(const MeshProgram& p, const Material& m) {
    // A variant without the texture transform has no use for a picture, so the texture binding is
    // skipped too.
    if (p.uvTransform >= 0) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textures_.Get(m.mainTexture.get(), frame_));
        glUniform4f(p.uvTransform, m.textureOffset.x, m.textureOffset.y, m.textureScale.x, m.textureScale.y);
    }
    glUniform4f(p.color, m.color.r, m.color.g, m.color.b, m.color.a);
    // Glows and the sky are not hidden by fog.
    const bool fogged = m.shader != ShaderKind::Additive && m.shader != ShaderKind::Sky;
    glUniform1f(p.fogScale, fogged ? 1.0f : 0.0f);
}

// Each pass sets its complete blend, depth and culling state, so passes can follow one another in
// any order. Blended passes test depth but do not write it: solid surfaces hide them, while they
// do not cut one another out.
void SceneRenderer::SetBlend(uint8_t pass) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    switch (pass) {
    case kSky:
        glDisable(GL_BLEND);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        break;
    case kOpaque:
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        // Meshes wind clockwise seen from the front.
        glEnable(GL_CULL_FACE);
        // GL takes counter-clockwise as the front by default; with that left in place, culling
        // would remove the visible sides of these meshes.
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        break;
    case kTransparent:
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        break;
    default:
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        break;
    }
}

// A software GL driver sorts triangles into screen tiles as they are drawn and
// shades the tiles only when the frame is flushed, on its own threads. Handing
// over every few thousand triangles lets that shading run while the next ones
// are sorted, instead of all of it after the last draw.
void SceneRenderer::CountForFlush(int64_t triangles) {
    // The count restarts from zero after a flush and the surplus is not carried over: 6000 and
    // then 5000 triangles flush at 11000, and the next flush is again at least 10000 away.
    unflushedTriangles_ += triangles;
    if (unflushedTriangles_ < kFlushTriangles) return;
    glFlush();
    unflushedTriangles_ = 0;
    ++stats_.flushes;
}

// Draws the items of passes firstPass to lastPass, one instanced call or more for each run of
// equal mesh, material and effects. It finds its span by walking order_, which is sorted by pass,
// and expects the instance buffer to have been filled from that same order.
void SceneRenderer::DrawItems(const Matrix4& viewProj, const Vector3& eye, uint8_t firstPass, uint8_t lastPass) {
    size_t begin = 0;
    while (begin < order_.size() && items_[order_[begin]].pass < firstPass) ++begin;
    size_t end = begin;
    while (end < order_.size() && items_[order_[end]].pass <= lastPass) ++end;
    if (begin == end) return;

    // These start empty on each call, because the sky and sprite drawing in between change the
    // program and blend state.
    MeshProgram* bound = nullptr;
    const Material* boundMaterial = nullptr;
    int boundPass = -1;
    // Draws instances [i, j) with the program of `features`, binding only what changed.
    auto draw = [&](const Item& first, const GpuMesh& gpu, unsigned features, size_t i, size_t j) {
        MeshProgram* p = Variant(features);
        if (!p) return;
        if (p != bound) {
            UseVariant(*p, viewProj, eye);
            bound = p;
            // Uniform values belong to a program, so after a switch the material has to be set
            // again even if it is the same one.
            boundMaterial = nullptr;
        }
        if (first.material != boundMaterial) {
            BindMaterial(*p, *first.material);
            boundMaterial = first.material;
        }
        const int64_t triangles = int64_t(gpu.indexCount / 3) * int64_t(j - i);
        // The limit is 15000 triangles, so a mesh of 12000 still goes whole. One of 25000 has
        // 75000 indices and goes as pieces of 30000, 30000 and 15000, each counted toward the next
        // flush.
        if (j - i == 1 && triangles > kFlushTriangles + kFlushTriangles / 2) {
            // A big single mesh (a merged chunk) goes in pieces, the rasteriser starting on each.
            const int32_t pieceIndices = int32_t(kFlushTriangles) * 3;
            for (int32_t first = 0; first < gpu.indexCount; first += pieceIndices) {
                const int32_t count = std::min(pieceIndices, gpu.indexCount - first);
                glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                                        reinterpret_cast<void*>(size_t(first) * sizeof(uint32_t)), 1);
                ++stats_.drawCalls;
                CountForFlush(count / 3);
            }
            return;
        }
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(j - i));
        ++stats_.drawCalls;
        CountForFlush(triangles);
    };
    for (size_t i = begin; i < end;) {
        const Item& first = items_[order_[i]];
        size_t j = i + 1;
        // Transparent items are drawn one at a time to keep their far-to-near order; the other
        // passes gather equal neighbours into one call.
        if (first.pass != kTransparent)
            while (j < end && items_[order_[j]].mesh == first.mesh && items_[order_[j]].material == first.material &&
                   items_[order_[j]].effects == first.effects)
                ++j;
        const GpuMesh* gpu = meshes_.Get(*first.mesh, instanceBuffer_, frame_);
        if (gpu) {
            if (first.pass != boundPass) {
                SetBlend(first.pass);
                boundPass = first.pass;
            }
            glBindVertexArray(gpu->vao);
            // GLES 3.0 has no first-instance argument, so the matrix attributes are pointed at the
            // run's place in the buffer instead. Attributes 4 to 7 are the matrix columns: for a
            // run starting at 10, column 2 begins at 10 * 64 + 32 = 672 bytes. The buffer must be
            // bound first, as the pointer call records the current binding.
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
            for (int c = 0; c < 4; ++c)
                glVertexAttribPointer(GLuint(4 + c), 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4),
                                      reinterpret_cast<void*>(i * sizeof(Matrix4) + sizeof(Vector4) * size_t(c)));
            const Material& m = *first.material;
            // Only the fog bit is taken over here. Whether the beam bit is added depends on the
            // screen area, which is decided below.
            unsigned features = first.effects & shaders::kFog;
            if (m.mainTexture) features |= shaders::kTextured;
            if (m.shader == ShaderKind::Lit) features |= shaders::kLit;
            if (gpu->hasColors) features |= shaders::kVertexColor;
            if (gpu->flatFaces) features |= shaders::kFlatFaces;
            // Full shading gives up the per-surface savings: texture, fog and vertex colour are
            // always compiled in, and beams for any Lit surface. The fog scale set in BindMaterial
            // still keeps glows clear of fog.
            if (fullShading_) {
                features = (features & ~shaders::kFlatFaces) | shaders::kTextured | shaders::kFog | shaders::kVertexColor;
                if (m.shader == ShaderKind::Lit) features |= shaders::kBeams;
                draw(first, *gpu, features, i, j);
            } else if ((first.effects & shaders::kBeams) && !beamsEverywhere_) {
                // The beam loop only where beams can fall; the same surface without it elsewhere.
                const PixelRect& b = beamRect_;
                const PixelRect& v = viewport_;
                glScissor(b.x, b.y, b.width, b.height);
                draw(first, *gpu, features | shaders::kBeams, i, j);
                // Four strips cover the rest of the viewport: below, above, left and right, with y
                // pointing up. For a viewport of 800 by 600 and a beam at (200, 100) sized 300 by
                // 200 they are 800x100, 800x300, 200x200 and 300x200. None overlap, so no pixel
                // gets the surface twice.
                const PixelRect rest[] = {{v.x, v.y, v.width, b.y - v.y},
                                          {v.x, b.y + b.height, v.width, v.y + v.height - b.y - b.height},
                                          {v.x, b.y, b.x - v.x, b.height},
                                          {b.x + b.width, b.y, v.x + v.width - b.x - b.width, b.height}};
                for (const PixelRect& part : rest) {
                    if (part.empty()) continue;
                    glScissor(part.x, part.y, part.width, part.height);
                    draw(first, *gpu, features, i, j);
                }
                // Without this the next run would be cut to the last strip.
                glScissor(v.x, v.y, v.width, v.height);
            } else {
                draw(first, *gpu, features | (first.effects & shaders::kBeams), i, j);
            }
            // Instances and triangles are counted once per run, even when the scissor split draws
            // it up to five times; drawCalls counts the actual calls.
            stats_.instances += int(j - i);
            stats_.triangles += int64_t(gpu->indexCount / 3) * int64_t(j - i);
        }
        i = j;
    }
    glBindVertexArray(0);
}

// Covers the view with a single triangle. Its vertex array has no attributes enabled, so the
// vertex shader must make the positions itself, and the inverse matrix lets the shaders turn
// screen points back into directions.
void SceneRenderer::DrawSky(const Material& sky, const Matrix4& viewProj) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    sky_.Use();
    const Matrix4 inverse = glm::inverse(viewProj);
    glUniformMatrix4fv(sky_.Uniform("uInverseViewProj"), 1, GL_FALSE, &inverse[0][0]);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(sky.mainTexture.get(), frame_));
    glUniform1i(sky_.Uniform("uDay"), 0);
    const std::shared_ptr<Texture> nightTexture = sky.GetTexture("_NightTex");
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(nightTexture.get(), frame_));
    glUniform1i(sky_.Uniform("uNight"), 1);
    // Unit 0 is made active again, so that later texture binds do not land on the night picture's
    // unit.
    glActiveTexture(GL_TEXTURE0);
    // The stored colours are searched by name to tell a night colour that was set from one that is
    // missing, which decides the fallback below.
    bool hasNightColor = false;
    for (const auto& [name, value] : sky.colors())
        if (name == "_NightColor") hasNightColor = true;
    // Without a night picture or colour the night sky is a deep blue.
    const Color night = hasNightColor ? sky.GetColor("_NightColor")
                        : nightTexture ? Color::White()
                                       : Color{0.02f, 0.03f, 0.09f, 1.0f};
    glUniform4f(sky_.Uniform("uDayColor"), sky.color.r, sky.color.g, sky.color.b, 1.0f);
    glUniform4f(sky_.Uniform("uNightColor"), night.r, night.g, night.b, 1.0f);
    glUniform1f(sky_.Uniform("uBlend"), sky.GetFloat("_Blend"));
    glUniform1i(sky_.Uniform("uTextured"), sky.mainTexture || nightTexture ? 1 : 0);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++stats_.drawCalls;
}

// Turns particles and lines into world-space triangles facing this camera, so it has to run again
// for each camera. A run is a stretch of vertices sharing one material, and runs are drawn in the
// order they are added here.
void SceneRenderer::BuildSprites(const Camera& camera) {
    sprites_.clear();
    spriteRuns_.clear();
    const Vector3 right = camera.transform().right();
    const Vector3 up = camera.transform().up();
    const Vector3 eye = camera.transform().position();
    auto quad = [&](const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, Vector2 uva, Vector2 uvc,
                    uint32_t ca, uint32_t cb) {
        // a-b is one edge at uv.y = uva.y, d-c the other; two triangles.
        sprites_.push_back({a, uva, ca});
        sprites_.push_back({b, {uva.x, uvc.y}, ca});
        sprites_.push_back({c, uvc, cb});
        sprites_.push_back({a, uva, ca});
        sprites_.push_back({c, uvc, cb});
        sprites_.push_back({d, {uvc.x, uva.y}, cb});
    };
    for (const ParticleSystem* ps : ParticleSystem::all()) {
        if (!ps->isActiveAndEnabled() || ps->particles().empty() || !LayerDrawn(camera, ps->gameObject())) continue;
        const Material* material = ps->material ? ps->material.get() : &DefaultParticleMaterial();
        const bool local = ps->simulationSpace == SimulationSpace::Local;
        const Matrix4& toWorld = ps->transform().localToWorldMatrix();
        const uint32_t first = uint32_t(sprites_.size());
        for (const Particle& p : ps->particles()) {
            const Vector3 at = local ? Vector3(toWorld * Vector4(p.position, 1.0f)) : p.position;
            const float half = p.startSize * 0.5f;
            const float turn = glm::radians(p.rotation);
            // The camera's right and up axes are turned together, so the square stays flat to the
            // view. At 90 degrees r points along up and u along minus right. Both are half the
            // size, as the corners lie on either side of the centre.
            const Vector3 r = (right * std::cos(turn) + up * std::sin(turn)) * half;
            const Vector3 u = (up * std::cos(turn) - right * std::sin(turn)) * half;
            // An infinite or zero lifetime skips the fade and keeps its alpha. With a lifetime of
            // 3 seconds the fade covers the last one, so at 0.5 seconds left the alpha is halved.
            Color c = p.startColor.ToColor();
            // Particles fade over the last third of their life.
            if (std::isfinite(p.startLifetime) && p.startLifetime > 0.0f)
                c.a *= std::clamp(p.remainingLifetime / (p.startLifetime / 3.0f), 0.0f, 1.0f);
            const uint32_t packed = Pack(c);
            quad(at - r - u, at - r + u, at + r + u, at + r - u, {0, 0}, {1, 1}, packed, packed);
        }
        // A system whose material has no picture is marked round. The last field is 0, which tells
        // DrawSprites to use the material's own texture.
        spriteRuns_.push_back({material, first, uint32_t(sprites_.size()) - first, !material->mainTexture, 0});
    }
    for (const LineRenderer* lr : LineRenderer::all()) {
        const auto& pts = lr->positions();
        if (!lr->isActiveAndEnabled() || pts.size() < 2 || !LayerDrawn(camera, lr->gameObject())) continue;
        const Material* material = lr->material ? lr->material.get() : &DefaultParticleMaterial();
        const Matrix4& toWorld = lr->transform().localToWorldMatrix();
        const size_t n = pts.size();
        auto point = [&](size_t i) {
            // The index wraps, so a closed line's last segment returns to the first point: four
            // points give four segments when looped, the last from point 3 to point 0, and three
            // when open.
            const Vector3& p = pts[i % n];
            return lr->useWorldSpace ? p : Vector3(toWorld * Vector4(p, 1.0f));
        };
        const size_t segments = lr->loop ? n : n - 1;
        const uint32_t first = uint32_t(sprites_.size());
        for (size_t i = 0; i < segments; ++i) {
            const Vector3 a = point(i), b = point(i + 1);
            const float ta = float(i) / float(segments), tb = float(i + 1) / float(segments);
            const Vector3 along = b - a;
            // The cross product is at right angles to both the segment and the direction to the
            // eye, so the ribbon shows its broad side to the camera.
            const Vector3 side = glm::cross(along, eye - (a + b) * 0.5f);
            const float len = glm::length(side);
            // The length is near zero when two points coincide or the segment points straight at
            // the eye. There is then no sideways direction, and the division below would fail.
            if (len < 1e-6f) continue;
            const Vector3 s = side / len;
            const float wa = Lerp(lr->startWidth, lr->endWidth, ta) * 0.5f;
            const float wb = Lerp(lr->startWidth, lr->endWidth, tb) * 0.5f;
            const uint32_t ca = Pack(Mix(lr->startColor, lr->endColor, ta));
            const uint32_t cb = Pack(Mix(lr->startColor, lr->endColor, tb));
            quad(a - s * wa, a + s * wa, b + s * wb, b - s * wb, {ta, 0}, {tb, 1}, ca, cb);
        }
        if (sprites_.size() > first)
            spriteRuns_.push_back({material, first, uint32_t(sprites_.size()) - first, false, 0});
    }
}

// Texts in the world, glyph by glyph from the interface font's atlas, as
// transparent quads facing the camera or lying in their object's plane.
void SceneRenderer::BuildTexts(const Camera& camera) {
    // The glyphs come from ImGui, so without its context, a font or an uploaded atlas texture no
    // text is built, and the frame goes on without it.
    if (WorldText::all().empty() || !ImGui::GetCurrentContext()) return;
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    if (!atlas || atlas->Fonts.empty() || !atlas->TexID) return;
    const ImFont& font = *atlas->Fonts[0];
    const auto texture = unsigned(reinterpret_cast<intptr_t>(atlas->TexID));
    const Vector3 cameraRight = camera.transform().right();
    const Vector3 cameraUp = camera.transform().up();
    // All texts share one atlas texture and one material, so they end up in a single run and a
    // single draw call.
    const uint32_t first = uint32_t(sprites_.size());
    for (const WorldText* t : WorldText::all()) {
        if (t->text.empty() || !LayerDrawn(camera, t->gameObject())) continue;
        const float scale = t->characterSize / font.FontSize;  // metres per font pixel
        const Vector3 right = (t->faceCamera ? cameraRight : t->transform().right()) * scale;
        const Vector3 up = (t->faceCamera ? cameraUp : t->transform().up()) * scale;
        const Vector3 anchor = t->anchor();
        const uint32_t colour = Pack(t->color);
        const char* text = t->text.c_str();
        const char* textEnd = text + t->text.size();
        int lines = 1;
        // Counts the newlines on top of the first line. "A\nB" makes 2 lines, and with a font size
        // of 20 the block starts 20 pixels above the anchor and ends 20 below.
        for (const char* c = text; c < textEnd; ++c) lines += *c == '\n';
        float top = float(lines) * font.FontSize * 0.5f;  // the block is centred on the anchor
        for (const char* line = text; line < textEnd;) {
            const char* lineEnd = line;
            while (lineEnd < textEnd && *lineEnd != '\n') ++lineEnd;
            // The line is walked twice: once to add up the advances, so that it can be centred,
            // and once to place the glyphs. Both walks must step and skip alike or the line would
            // sit off centre.
            float width = 0.0f;
            for (const char* c = line; c < lineEnd;) {
                unsigned int code = 0;
                // The decoder returns how many bytes the character took, so a letter of several
                // bytes counts as one glyph.
                c += ImTextCharFromUtf8(&code, c, lineEnd);
                if (const ImFontGlyph* g = font.FindGlyph(ImWchar(code))) width += g->AdvanceX;
            }
            float pen = -width * 0.5f;
            for (const char* c = line; c < lineEnd;) {
                unsigned int code = 0;
                c += ImTextCharFromUtf8(&code, c, lineEnd);
                const ImFontGlyph* g = font.FindGlyph(ImWchar(code));
                if (!g) continue;
                // A glyph without ink, such as a space, makes no quad but still moves the pen on.
                if (g->Visible) {
                    // Glyph boxes measure y downward from the top of the line, so it is subtracted
                    // from `top`. The lambda reads the pen's current value, which is why the
                    // advance is added only after the quad.
                    auto at = [&](float gx, float gy) { return anchor + right * (pen + gx) + up * (top - gy); };
                    const Vector3 a = at(g->X0, g->Y0), b = at(g->X0, g->Y1), cc = at(g->X1, g->Y1), d = at(g->X1, g->Y0);
                    sprites_.push_back({a, {g->U0, g->V0}, colour});
                    sprites_.push_back({b, {g->U0, g->V1}, colour});
                    sprites_.push_back({cc, {g->U1, g->V1}, colour});
                    sprites_.push_back({a, {g->U0, g->V0}, colour});
                    sprites_.push_back({cc, {g->U1, g->V1}, colour});
                    sprites_.push_back({d, {g->U1, g->V0}, colour});
                }
                pen += g->AdvanceX;
            }
            top -= font.FontSize;
            // Steps over the newline, or stops the loop at the end of the text. An empty line
            // between two newlines draws nothing but still lowers `top` by one line.
            line = lineEnd < textEnd ? lineEnd + 1 : lineEnd;
        }
    }
    if (sprites_.size() > first)
        spriteRuns_.push_back({&DefaultTextMaterial(), first, uint32_t(sprites_.size()) - first, false, texture});
}

// Uploads the vertices of all runs once, then draws each run by its first vertex and count. The
// runs are not sorted by distance: they blend in the order they were built, over the meshes
// already on screen.
void SceneRenderer::DrawSprites(const Matrix4& viewProj, const Vector3& eye) {
    if (sprites_.empty()) return;
    UploadStream(spriteBuffer_, spriteCapacity_, sprites_.data(), sprites_.size() * sizeof(SpriteVertex));
    sprite_.Use();
    glUniformMatrix4fv(sprite_.Uniform("uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
    glUniform1i(sprite_.Uniform("uTexture"), 0);
    SetFrameUniforms(sprite_, eye);
    glBindVertexArray(spriteVao_);
    for (const SpriteRun& run : spriteRuns_) {
        const Material& m = *run.material;
        // Any material that is not additive is blended as transparent, whatever its kind, since
        // sprites have no opaque pass.
        SetBlend(m.shader == ShaderKind::Additive ? uint8_t(kAdditive) : uint8_t(kTransparent));
        glActiveTexture(GL_TEXTURE0);
        // A texture named in the run wins over the material's; world texts use this to draw from
        // the font atlas.
        glBindTexture(GL_TEXTURE_2D, run.texture ? run.texture : textures_.Get(m.mainTexture.get(), frame_));
        glUniform4f(sprite_.Uniform("uColor"), m.color.r, m.color.g, m.color.b, m.color.a);
        glUniform1i(sprite_.Uniform("uRound"), run.round ? 1 : 0);
        glUniform1f(sprite_.Uniform("uFogScale"), m.shader == ShaderKind::Additive ? 0.0f : 1.0f);
        glDrawArrays(GL_TRIANGLES, GLint(run.first), GLsizei(run.count));
        ++stats_.drawCalls;
        // A quad is two triangles with six vertices of its own, so the vertex count divided by six
        // is the number of sprites.
        stats_.sprites += int(run.count / 6);
    }
    glBindVertexArray(0);
}

}  // namespace eng
