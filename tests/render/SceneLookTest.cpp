/*
 * Checks three pieces of a scene's look as plain arithmetic, with nothing drawn: colour blending
 * along a gradient, fog strength by distance, and a projector's matrix. Fog settings are static
 * and shared by the whole program, so that test resets them before it starts and again at the end.
 */
#include <gtest/gtest.h>

#include "platform/render/Gradient.h"
#include "platform/render/Projector.h"
#include "platform/render/RenderSettings.h"
#include "support/EngineFixture.h"

namespace {

using eng::Color;

TEST(GradientTest, BlendsBetweenKeysAndHoldsTheEnds) {
    eng::Gradient g;
    EXPECT_EQ(g.Evaluate(0.3f), Color::White());
    // By position the keys run red at 0.25, green at 0.5, blue at 1. Thus 0.375 is halfway from
    // red to green and gives (0.5, 0.5, 0), while times before the first key or after the last
    // take that key's colour.
    g.SetKeys({{Color(0, 0, 1, 1), 1.0f}, {Color(1, 0, 0, 1), 0.25f}, {Color(0, 1, 0, 1), 0.5f}});  // any order
    struct Case {
        float t;
        Color c;
    } cases[] = {{-1.0f, {1, 0, 0, 1}}, {0.0f, {1, 0, 0, 1}},  {0.25f, {1, 0, 0, 1}}, {0.375f, {0.5f, 0.5f, 0, 1}},
                 {0.75f, {0, 0.5f, 0.5f, 1}}, {1.0f, {0, 0, 1, 1}}, {7.0f, {0, 0, 1, 1}}};
    for (const Case& c : cases) {
        Color got = g.Evaluate(c.t);
        EXPECT_NEAR(got.r, c.c.r, 1e-5f) << c.t;
        EXPECT_NEAR(got.g, c.c.g, 1e-5f) << c.t;
        EXPECT_NEAR(got.b, c.c.b, 1e-5f) << c.t;
    }
}

TEST(RenderSettingsTest, FogGrowsWithDistanceByMode) {
    eng::RenderSettings::Reset();
    EXPECT_EQ(eng::RenderSettings::FogFactor(500.0f), 0.0f);  // fog off
    eng::RenderSettings::fog = true;
    eng::RenderSettings::fogMode = eng::FogMode::Linear;
    eng::RenderSettings::fogStartDistance = 100.0f;
    eng::RenderSettings::fogEndDistance = 300.0f;
    EXPECT_EQ(eng::RenderSettings::FogFactor(50.0f), 0.0f);
    // Linear fog is the share of the start-to-end span already covered: (200 - 100) / (300 - 100)
    // = 0.5. Nearer than the start it holds at 0, and beyond the end at 1.
    EXPECT_NEAR(eng::RenderSettings::FogFactor(200.0f), 0.5f, 1e-6f);
    EXPECT_EQ(eng::RenderSettings::FogFactor(900.0f), 1.0f);
    eng::RenderSettings::fogMode = eng::FogMode::Exponential;
    eng::RenderSettings::fogDensity = 0.01f;
    // Density times distance is 0.01 x 100 = 1, so the fog is 1 - 1/e, about 0.63.
    EXPECT_NEAR(eng::RenderSettings::FogFactor(100.0f), 1.0f - std::exp(-1.0f), 1e-5f);
    eng::RenderSettings::Reset();
    EXPECT_FALSE(eng::RenderSettings::fog);
    EXPECT_EQ(eng::RenderSettings::skybox, nullptr);
}

class ProjectorTest : public test::EngineTest {};

// Headlight beams: the far clip plane is where the beam ends.
TEST_F(ProjectorTest, BeamEndsAtTheFarClipPlane) {
    auto& p = eng::GameObject::Create("headlight").AddComponent<eng::Projector>();
    p.farClipPlane = 25.0f;
    p.transform().SetPosition({0, 1, 0});
    p.transform().SetRotation(eng::Quat::Euler(0, 90, 0));  // looking along +x
    // Divides by w to finish the perspective projection. Points inside the beam then lie between
    // -1 and 1 on each axis, with z at -1 on the near plane and 1 on the far plane.
    auto clip = [&](eng::Vector3 w) {
        eng::Vector4 c = p.WorldToProjectorMatrix() * eng::Vector4(w, 1.0f);
        return eng::Vector3(c) / c.w;
    };
    EXPECT_NEAR(clip({25, 1, 0}).z, 1.0f, 1e-4f);
    EXPECT_NEAR(clip({p.nearClipPlane, 1, 0}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(clip({10, 1, 0}).x, 0.0f, 1e-5f);
    // The point is 10 ahead and 20 to the side, about 63 degrees off the axis. The absolute value
    // makes the check independent of which side counts as positive.
    EXPECT_GT(std::fabs(clip({10, 1, 20}).x), 1.0f);  // far off to the side: outside the beam
}

}  // namespace
