#include "platform/desktop/SceneRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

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
#include "platform/render/Screen.h"

namespace eng {

namespace {

enum Pass : uint8_t { kSky = 0, kOpaque = 1, kTransparent = 2, kAdditive = 3 };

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
    if (bytes > capacity) {
        capacity = bytes + bytes / 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
}

uint32_t Pack(Color c) {
    const Color32 q = Color32::From(c);
    return uint32_t(q.r) | uint32_t(q.g) << 8 | uint32_t(q.b) << 16 | uint32_t(q.a) << 24;
}

Color Mix(const Color& a, const Color& b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

const Material& DefaultMaterial() {
    static const std::shared_ptr<Material> m = Material::Create("Default", ShaderKind::Lit);
    return *m;
}

const Material& DefaultParticleMaterial() {
    static const std::shared_ptr<Material> m = Material::Create("Default-Particle", ShaderKind::Transparent);
    return *m;
}

struct Frustum {
    Vector4 planes[6];
    explicit Frustum(const Matrix4& m) {
        auto row = [&](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
        const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
        for (auto& p : planes) p /= glm::length(Vector3(p));
    }
    bool Outside(const Vector3& c, float r) const {
        for (const auto& p : planes)
            if (glm::dot(Vector3(p), c) + p.w < -r) return true;
        return false;
    }
};

bool LayerDrawn(const Camera& camera, const GameObject& o) {
    return o.layer < 0 || o.layer > 31 || (camera.cullingMask & (1u << unsigned(o.layer))) != 0;
}

}  // namespace

SceneRenderer::~SceneRenderer() {
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (spriteBuffer_) glDeleteBuffers(1, &spriteBuffer_);
    if (spriteVao_) glDeleteVertexArrays(1, &spriteVao_);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
}

bool SceneRenderer::Init() {
    if (!mesh_.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment) ||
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
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
    glBindVertexArray(0);
    projectors_.reserve(shaders::kMaxProjectors);
    projectorColors_.reserve(shaders::kMaxProjectors);
    return true;
}

void SceneRenderer::Draw(int width, int height) {
    ++frame_;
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
        warnedNoCamera_ = warnedNoCamera_ || frame_ > 1;
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const Camera* c : cameras)
        if (c->isActiveAndEnabled()) DrawCamera(*c, width, height);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    if (frame_ % 60 == 0) {
        meshes_.ReleaseIdle(frame_);
        textures_.ReleaseIdle(frame_);
    }
}

void SceneRenderer::DrawCamera(const Camera& camera, int width, int height) {
    const Rect r = camera.pixelRect();
    const int x = int(std::lround(r.x)), y = int(std::lround(r.y));
    const int w = int(std::lround(r.width)), h = int(std::lround(r.height));
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    const Material* sky = RenderSettings::skybox.get();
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
    Gather(camera, viewProj);
    DrawItems(viewProj, camera.transform().position(), kSky, kOpaque);
    // After the opaque surfaces, so the depth test skips every pixel they cover.
    if (drawSky) DrawSky(*sky, viewProj);
    DrawItems(viewProj, camera.transform().position(), kTransparent, kAdditive);
    BuildSprites(camera);
    DrawSprites(viewProj, camera.transform().position());
}

void SceneRenderer::Gather(const Camera& camera, const Matrix4& viewProj) {
    items_.clear();
    const Frustum frustum(viewProj);
    const Vector3 eye = camera.transform().position();
    for (const MeshRenderer* r : MeshRenderer::all()) {
        if (!r->isVisible() || !LayerDrawn(camera, r->gameObject())) continue;
        const Mesh* mesh = r->drawnMesh();
        if (!mesh || mesh->indices.empty()) continue;
        const Material* material = r->sharedMaterial();
        if (!material) material = &DefaultMaterial();
        Matrix4 world = r->transform().localToWorldMatrix();
        if (const Matrix4* pose = poses_.Find(r->transform())) world = *pose * world;
        const Bounds& b = mesh->bounds();
        const Vector3 centre = Vector3(world * Vector4(b.center, 1.0f));
        const float scale = std::max({glm::length(Vector3(world[0])), glm::length(Vector3(world[1])),
                                      glm::length(Vector3(world[2]))});
        const uint8_t pass = PassOf(material->shader);
        if (pass != kSky && frustum.Outside(centre, glm::length(b.extents) * scale)) {
            ++stats_.culled;
            continue;
        }
        items_.push_back(Item{world, mesh, material, glm::length(centre - eye), pass});
    }
    order_.resize(items_.size());
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::sort(order_.begin(), order_.end(), [this](uint32_t ia, uint32_t ib) {
        const Item& a = items_[ia];
        const Item& b = items_[ib];
        if (a.pass != b.pass) return a.pass < b.pass;
        if (a.pass == kTransparent && a.distance != b.distance) return a.distance > b.distance;
        if (a.material->renderQueue != b.material->renderQueue)
            return a.material->renderQueue < b.material->renderQueue;
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        // Near first, so the depth test spares the shading of what they hide.
        return a.distance < b.distance;
    });
    instances_.resize(items_.size());
    for (size_t i = 0; i < order_.size(); ++i) instances_[i] = items_[order_[i]].world;
    if (instances_.empty()) return;
    UploadStream(instanceBuffer_, instanceCapacity_, instances_.data(), instances_.size() * sizeof(Matrix4));
}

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

void SceneRenderer::BindMaterial(const GlProgram& p, const Material& m) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(m.mainTexture.get(), frame_));
    glUniform4f(p.Uniform("uColor"), m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform4f(p.Uniform("uUvTransform"), m.textureOffset.x, m.textureOffset.y, m.textureScale.x, m.textureScale.y);
    glUniform1i(p.Uniform("uLit"), m.shader == ShaderKind::Lit ? 1 : 0);
    // Glows and the sky are not hidden by fog.
    const bool fogged = m.shader != ShaderKind::Additive && m.shader != ShaderKind::Sky;
    glUniform1f(p.Uniform("uFogScale"), fogged ? 1.0f : 0.0f);
}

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

void SceneRenderer::DrawItems(const Matrix4& viewProj, const Vector3& eye, uint8_t firstPass, uint8_t lastPass) {
    size_t begin = 0;
    while (begin < order_.size() && items_[order_[begin]].pass < firstPass) ++begin;
    size_t end = begin;
    while (end < order_.size() && items_[order_[end]].pass <= lastPass) ++end;
    if (begin == end) return;

    mesh_.Use();
    glUniformMatrix4fv(mesh_.Uniform("uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
    glUniform1i(mesh_.Uniform("uTexture"), 0);
    SetFrameUniforms(mesh_, eye);

    // The sun: the first enabled directional light.
    const Light* sun = nullptr;
    for (const Light* l : Light::all())
        if (l->type == LightType::Directional && l->isActiveAndEnabled()) {
            sun = l;
            break;
        }
    const Vector3 dir = sun ? sun->transform().forward() : Vector3(0.0f, -1.0f, 0.0f);
    const Color sunColor = sun ? sun->color : Color{0, 0, 0, 1};
    const float intensity = sun ? sun->intensity : 0.0f;
    glUniform3f(mesh_.Uniform("uLightDirection"), dir.x, dir.y, dir.z);
    glUniform3f(mesh_.Uniform("uLightColor"), sunColor.r * intensity, sunColor.g * intensity, sunColor.b * intensity);
    const Color& amb = RenderSettings::ambientLight;
    const float ai = RenderSettings::ambientIntensity;
    glUniform3f(mesh_.Uniform("uAmbient"), amb.r * ai, amb.g * ai, amb.b * ai);

    // The nearest projectors light the frame.
    projectors_.clear();
    projectorColors_.clear();
    for (const Projector* p : Projector::all()) {
        if (!p->isActiveAndEnabled() || !p->material) continue;
        const Matrix4 m = p->WorldToProjectorMatrix();
        const Material& mat = *p->material;
        const float strength = mat.HasFloat("_Intensity") ? mat.GetFloat("_Intensity") : 1.0f;
        if (projectors_.size() < size_t(shaders::kMaxProjectors)) {
            projectorRanges_[projectors_.size()] = p->orthographic ? 0.0f : p->farClipPlane;
            projectors_.push_back(m);
            projectorColors_.emplace_back(mat.color.r, mat.color.g, mat.color.b, strength * mat.color.a);
        }
    }
    glUniform1i(mesh_.Uniform("uProjectorCount"), int(projectors_.size()));
    if (!projectors_.empty()) {
        glUniformMatrix4fv(mesh_.Uniform("uProjector"), GLsizei(projectors_.size()), GL_FALSE, &projectors_[0][0][0]);
        glUniform4fv(mesh_.Uniform("uProjectorColor"), GLsizei(projectorColors_.size()), &projectorColors_[0][0]);
        glUniform1fv(mesh_.Uniform("uProjectorRange"), GLsizei(projectors_.size()), projectorRanges_.data());
    }

    const Material* boundMaterial = nullptr;
    int boundPass = -1;
    for (size_t i = begin; i < end;) {
        const Item& first = items_[order_[i]];
        size_t j = i + 1;
        if (first.pass != kTransparent)
            while (j < end && items_[order_[j]].mesh == first.mesh &&
                   items_[order_[j]].material == first.material)
                ++j;
        const GpuMesh* gpu = meshes_.Get(*first.mesh, instanceBuffer_, frame_);
        if (gpu) {
            if (first.pass != boundPass) {
                SetBlend(first.pass);
                boundPass = first.pass;
            }
            if (first.material != boundMaterial) {
                BindMaterial(mesh_, *first.material);
                boundMaterial = first.material;
            }
            glBindVertexArray(gpu->vao);
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
            for (int c = 0; c < 4; ++c)
                glVertexAttribPointer(GLuint(4 + c), 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4),
                                      reinterpret_cast<void*>(i * sizeof(Matrix4) + sizeof(Vector4) * size_t(c)));
            glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(j - i));
            ++stats_.drawCalls;
            stats_.instances += int(j - i);
        }
        i = j;
    }
    glBindVertexArray(0);
}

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
    glActiveTexture(GL_TEXTURE0);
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
            const Vector3 r = (right * std::cos(turn) + up * std::sin(turn)) * half;
            const Vector3 u = (up * std::cos(turn) - right * std::sin(turn)) * half;
            Color c = p.startColor.ToColor();
            // Particles fade over the last third of their life.
            if (std::isfinite(p.startLifetime) && p.startLifetime > 0.0f)
                c.a *= std::clamp(p.remainingLifetime / (p.startLifetime / 3.0f), 0.0f, 1.0f);
            const uint32_t packed = Pack(c);
            quad(at - r - u, at - r + u, at + r + u, at + r - u, {0, 0}, {1, 1}, packed, packed);
        }
        spriteRuns_.push_back({material, first, uint32_t(sprites_.size()) - first, !material->mainTexture});
    }
    for (const LineRenderer* lr : LineRenderer::all()) {
        const auto& pts = lr->positions();
        if (!lr->isActiveAndEnabled() || pts.size() < 2 || !LayerDrawn(camera, lr->gameObject())) continue;
        const Material* material = lr->material ? lr->material.get() : &DefaultParticleMaterial();
        const Matrix4& toWorld = lr->transform().localToWorldMatrix();
        const size_t n = pts.size();
        auto point = [&](size_t i) {
            const Vector3& p = pts[i % n];
            return lr->useWorldSpace ? p : Vector3(toWorld * Vector4(p, 1.0f));
        };
        const size_t segments = lr->loop ? n : n - 1;
        const uint32_t first = uint32_t(sprites_.size());
        for (size_t i = 0; i < segments; ++i) {
            const Vector3 a = point(i), b = point(i + 1);
            const float ta = float(i) / float(segments), tb = float(i + 1) / float(segments);
            const Vector3 along = b - a;
            const Vector3 side = glm::cross(along, eye - (a + b) * 0.5f);
            const float len = glm::length(side);
            if (len < 1e-6f) continue;
            const Vector3 s = side / len;
            const float wa = Lerp(lr->startWidth, lr->endWidth, ta) * 0.5f;
            const float wb = Lerp(lr->startWidth, lr->endWidth, tb) * 0.5f;
            const uint32_t ca = Pack(Mix(lr->startColor, lr->endColor, ta));
            const uint32_t cb = Pack(Mix(lr->startColor, lr->endColor, tb));
            quad(a - s * wa, a + s * wa, b + s * wb, b - s * wb, {ta, 0}, {tb, 1}, ca, cb);
        }
        if (sprites_.size() > first)
            spriteRuns_.push_back({material, first, uint32_t(sprites_.size()) - first, false});
    }
}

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
        SetBlend(m.shader == ShaderKind::Additive ? uint8_t(kAdditive) : uint8_t(kTransparent));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textures_.Get(m.mainTexture.get(), frame_));
        glUniform4f(sprite_.Uniform("uColor"), m.color.r, m.color.g, m.color.b, m.color.a);
        glUniform1i(sprite_.Uniform("uRound"), run.round ? 1 : 0);
        glUniform1f(sprite_.Uniform("uFogScale"), m.shader == ShaderKind::Additive ? 0.0f : 1.0f);
        glDrawArrays(GL_TRIANGLES, GLint(run.first), GLsizei(run.count));
        ++stats_.drawCalls;
        stats_.sprites += int(run.count / 6);
    }
    glBindVertexArray(0);
}

}  // namespace eng
