// The renderer draws each surface with only the work it needs (no texture
// lookup without a texture, no fog nearer than the fog starts, the beam loop
// only inside the screen rectangle the beams can reach). The picture must be
// the one the full program gives, pixel for pixel.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "gui/XvfbServer.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/desktop/Window.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Projector.h"
#include "platform/render/RenderSettings.h"
#include "support/EngineFixture.h"

namespace {

using eng::Color;
using eng::Vector3;

constexpr int kWidth = 480, kHeight = 270;

class ShadingVariantsTest : public test::EngineTest {
protected:
    ~ShadingVariantsTest() override { eng::RenderSettings::Reset(); }

    eng::MeshRenderer& Solid(const char* name, std::shared_ptr<eng::Mesh> mesh, std::shared_ptr<eng::Material> m,
                             Vector3 at, Vector3 scale = Vector3(1.0f)) {
        auto& o = eng::GameObject::Create(name);
        o.transform().SetPosition(at);
        o.transform().SetLocalScale(scale);
        auto& r = o.AddComponent<eng::MeshRenderer>();
        r.mesh = std::move(mesh);
        r.SetSharedMaterial(std::move(m));
        return r;
    }

    // A lot at dusk: textured ground, lit and unlit boxes, a vertex-coloured
    // mesh, a box painted face by face (lit once per corner), a smooth ball, a
    // glow, linear fog from 15 m and two headlight beams on the ground.
    void BuildLot() {
        eng::RenderSettings::fog = true;
        eng::RenderSettings::fogMode = eng::FogMode::Linear;
        eng::RenderSettings::fogStartDistance = 15.0f;
        eng::RenderSettings::fogEndDistance = 120.0f;
        auto& cam = eng::GameObject::Create("Main Camera");
        cam.transform().SetPosition({0, 6, -12});
        cam.transform().LookAt(Vector3(0, 0, 10));
        cam.AddComponent<eng::Camera>().farClipPlane = 200.0f;
        auto& sun = eng::GameObject::Create("Sun");
        sun.transform().SetEulerAngles({40, 20, 0});
        sun.AddComponent<eng::Light>().type = eng::LightType::Directional;

        auto ground = eng::Material::Create("Ground");
        auto lot = eng::Texture::Create(32, 32, eng::Color32(90, 92, 96));
        lot->FillRect(0, 0, 2, 32, eng::Color32(230, 230, 220));
        lot->Apply();
        ground->mainTexture = lot;
        ground->textureScale = {20, 20};
        Solid("Ground", eng::Mesh::Plane(200, 200), ground, {0, 0, 0});
        auto box = eng::Mesh::Box();
        for (int i = 0; i < 6; ++i) {
            auto m = eng::Material::Create("Crate");
            m->color = Color(0.3f + 0.1f * float(i), 0.5f, 0.7f - 0.1f * float(i));
            Solid("Crate", box, m, {-6.0f + 2.5f * float(i), 0.5f, 4.0f + 6.0f * float(i)});
        }
        auto unlit = eng::Material::Create("Sign", eng::ShaderKind::Unlit);
        unlit->color = Color(0.9f, 0.2f, 0.2f);
        Solid("Sign", box, unlit, {5, 2, 20}, {2, 1, 0.2f});
        auto painted = eng::Mesh::Box({1.5f, 1.5f, 1.5f});
        for (size_t v = 0; v < painted->vertices.size(); ++v)
            painted->vertices[v].color = Color(float(v % 3) * 0.4f, 0.6f, float(v % 5) * 0.2f, 1.0f);
        painted->MarkChanged();
        Solid("Painted", painted, eng::Material::Create("Painted"), {-3, 0.75f, 2});
        auto faces = eng::Mesh::Box({1.2f, 1.2f, 1.2f});
        for (size_t v = 0; v < faces->vertices.size(); ++v)
            faces->vertices[v].color = Color(0.2f + 0.12f * float(v / 4), 0.7f - 0.1f * float(v / 4), 0.4f, 1.0f);
        faces->MarkChanged();
        Solid("Faces", faces, eng::Material::Create("Faces"), {1, 0.6f, 1.5f});
        Solid("Ball", eng::Mesh::Sphere(0.7f), eng::Material::Create("Ball"), {-1.5f, 0.7f, 9});
        auto glow = eng::Material::Create("Glow", eng::ShaderKind::Additive);
        glow->color = Color(1.0f, 0.8f, 0.3f, 0.7f);
        Solid("Glow", eng::Mesh::Sphere(0.6f), glow, {2, 1.5f, 6});
        auto beam = eng::Material::Create("Beam", eng::ShaderKind::Additive);
        beam->color = Color(1.0f, 0.95f, 0.75f, 0.9f);
        for (float x : {-1.0f, 1.0f}) {
            auto& lamp = eng::GameObject::Create("Headlight");
            lamp.transform().SetPosition({x, 1.0f, 0.0f});
            lamp.transform().SetEulerAngles({14.0f, 0.0f, 0.0f});
            auto& p = lamp.AddComponent<eng::Projector>();
            p.farClipPlane = 20.0f;
            p.fieldOfView = 35.0f;
            p.material = beam;
        }
    }

    eng::Camera* hazeCamera = nullptr;
    eng::MeshRenderer* farGlow = nullptr;

    // A row of boxes running into the haze, on a screen cleared to the fog colour.
    void BuildHaze() {
        eng::RenderSettings::fog = true;
        eng::RenderSettings::fogMode = eng::FogMode::Linear;
        eng::RenderSettings::fogStartDistance = 10.0f;
        eng::RenderSettings::fogEndDistance = 60.0f;
        auto& cam = eng::GameObject::Create("Main Camera");
        cam.transform().SetPosition({0, 14, -4});  // from above, so the far blocks show over the near ones
        cam.transform().LookAt(Vector3(0, 0, 60));
        auto& camera = cam.AddComponent<eng::Camera>();
        hazeCamera = &camera;
        camera.clearFlags = eng::CameraClearFlags::SolidColor;
        camera.backgroundColor = Color(0.62f, 0.7f, 0.78f);
        eng::RenderSettings::fogColor = camera.backgroundColor;
        auto& sun = eng::GameObject::Create("Sun");
        sun.transform().SetEulerAngles({40, 20, 0});
        sun.AddComponent<eng::Light>().type = eng::LightType::Directional;
        auto box = eng::Mesh::Box({3.0f, 3.0f, 3.0f});
        auto m = eng::Material::Create("Block");
        m->color = Color(0.8f, 0.4f, 0.3f);
        for (int i = 0; i < 20; ++i) Solid("Block", box, m, {float(i % 3 - 1) * 4.0f, 1.5f, 8.0f + 6.0f * float(i)});
        // A glow is not fogged; one inside the haze stays near enough for the blocks past it to go.
        auto glow = eng::Material::Create("Glow", eng::ShaderKind::Additive);
        glow->color = Color(1.0f, 0.8f, 0.3f, 0.9f);
        farGlow = &Solid("Glow", eng::Mesh::Sphere(2.0f), glow, {0, 3, 40});
    }

    std::vector<uint8_t> Draw(eng::SceneRenderer& r, eng::Window& w) {
        r.Draw(kWidth, kHeight);
        glFinish();
        std::vector<uint8_t> rgba(size_t(kWidth) * kHeight * 4);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        w.Swap();
        return rgba;
    }
};

// The largest difference of one colour channel between two pictures, in levels of 255.
int LargestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int most = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if ((i & 3) != 3) most = std::max(most, std::abs(int(a[i]) - int(b[i])));
    return most;
}

int DifferentPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int n = 0;
    for (size_t i = 0; i + 3 < a.size(); i += 4)
        if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++n;
    return n;
}

TEST_F(ShadingVariantsTest, VariantsAndBeamRectanglesDrawTheFullProgramsPicture) {
    if (!test::XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed; the window cannot be tested here";
    test::XvfbServer x;
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    setenv("DISPLAY", x.display().c_str(), 1);
    {
        eng::Window window;
        ASSERT_TRUE(window.Open("shading", kWidth, kHeight));
        eng::SceneRenderer renderer;
        ASSERT_TRUE(renderer.Init());
        BuildLot();
        Frame();
        const std::vector<uint8_t> chosen = Draw(renderer, window);
        const int variants = renderer.stats().programs;
        const int chosenDraws = renderer.stats().drawCalls;
        renderer.SetFullShading(true);
        const std::vector<uint8_t> full = Draw(renderer, window);
        EXPECT_EQ(DifferentPixels(chosen, full), 0);
        // Surfaces the beams reach were drawn in parts: with the beam loop inside its rectangle, without outside.
        EXPECT_GT(chosenDraws, renderer.stats().drawCalls);
        EXPECT_GE(variants, 4) << "the lot should need several program variants";

        // The beams are in the picture: without them it changes.
        renderer.SetFullShading(false);
        for (eng::Projector* p : std::vector<eng::Projector*>(eng::Projector::all())) p->SetEnabled(false);
        const std::vector<uint8_t> dark = Draw(renderer, window);
        EXPECT_GT(DifferentPixels(chosen, dark), 500);
    }
    unsetenv("DISPLAY");
}

}  // namespace

TEST_F(ShadingVariantsTest, SurfacesPastTheHazeAreLeftOutWithoutChangingThePicture) {
    if (!test::XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed; the window cannot be tested here";
    test::XvfbServer x;
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    setenv("DISPLAY", x.display().c_str(), 1);
    {
        eng::Window window;
        ASSERT_TRUE(window.Open("haze", kWidth, kHeight));
        eng::SceneRenderer renderer;
        ASSERT_TRUE(renderer.Init());
        BuildHaze();
        Frame();
        const std::vector<uint8_t> chosen = Draw(renderer, window);
        const eng::RenderStats left = renderer.stats();
        renderer.SetFullShading(true);
        const std::vector<uint8_t> full = Draw(renderer, window);
        // The driver rounds the clear colour and a shaded colour each its own way: where a
        // channel of the fog colour falls on a half level (0.7 is 178.5 levels) they may
        // differ by one. Nothing else may change.
        EXPECT_LE(LargestDifference(chosen, full), 1);
        // Blocks from 8 m to 122 m, the haze complete at 60 m: the farther half is left out, the glow is not.
        EXPECT_GE(left.hiddenByFog, 8);
        EXPECT_EQ(renderer.stats().hiddenByFog, 0);
        EXPECT_EQ(left.instances + left.hiddenByFog, renderer.stats().instances);

        // A sky of another colour shows the fogged blocks' outline: they are drawn again.
        renderer.SetFullShading(false);
        hazeCamera->backgroundColor = Color(0.2f, 0.3f, 0.6f);
        Draw(renderer, window);
        EXPECT_EQ(renderer.stats().hiddenByFog, 0);
    }
    unsetenv("DISPLAY");
}
