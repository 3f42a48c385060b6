#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "support/EngineFixture.h"

namespace {

using eng::Camera;
using eng::Vector2;
using eng::Vector3;

class CameraTest : public test::EngineTest {
protected:
    CameraTest() { eng::Screen::SetSize(800, 600); }
    Camera& Make(const char* name, const char* tag = "Untagged") {
        auto& o = eng::GameObject::Create(name);
        o.tag = tag;
        return o.AddComponent<Camera>();
    }
};

TEST_F(CameraTest, WorldToScreenPointFollowsTheLeftHandedView) {
    Camera& cam = Make("cam");
    cam.transform().SetPosition({0, 1, -10});
    Vector3 centre = cam.WorldToScreenPoint({0, 1, 0});
    EXPECT_NEAR(centre.x, 400.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 300.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    EXPECT_GT(cam.WorldToScreenPoint({1, 1, 0}).x, 400.0f);  // x is to the right
    EXPECT_GT(cam.WorldToScreenPoint({0, 2, 0}).y, 300.0f);  // y is up
    // At the top edge of a 60 degree view, 10 m away: tan(30) * 10 above the centre.
    float edge = std::tan(30.0f * eng::Deg2Rad) * 10.0f;
    EXPECT_NEAR(cam.WorldToScreenPoint({0, 1 + edge, 0}).y, 600.0f, 0.05f);

    // Turned right by 90 degrees, the camera looks along +x.
    cam.transform().SetRotation(eng::Quat::Euler(0, 90, 0));
    Vector3 ahead = cam.WorldToScreenPoint({10, 1, -10});
    EXPECT_NEAR(ahead.x, 400.0f, 1e-2f);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    EXPECT_NEAR(cam.WorldToScreenPoint({-10, 1, -10}).z, -10.0f, 1e-4f);  // behind: negative depth
}

TEST_F(CameraTest, ScreenToWorldAndRaysInvertTheProjection) {
    for (bool ortho : {false, true}) {
        Camera& cam = Make("cam");
        cam.orthographic = ortho;
        cam.rect = {0.5f, 0.0f, 0.5f, 1.0f};  // right half of the screen
        cam.transform().SetPosition({3, 4, 5});
        cam.transform().SetRotation(eng::Quat::Euler(20, 35, 0));
        for (Vector3 w : {Vector3(3, 4, 25), Vector3(0, 0, 30), Vector3(10, 8, 15)}) {
            Vector3 s = cam.WorldToScreenPoint(w);
            Vector3 back = cam.ScreenToWorldPoint(s);
            EXPECT_NEAR(eng::Distance(back, w), 0.0f, 1e-2f) << ortho;
            eng::Ray ray = cam.ScreenPointToRay({s.x, s.y});
            Vector3 onRay = ray.origin + ray.direction * glm::dot(w - ray.origin, ray.direction);
            EXPECT_NEAR(eng::Distance(onRay, w), 0.0f, 1e-2f) << ortho;
        }
        Vector3 c = cam.WorldToScreenPoint(cam.transform().position() + cam.transform().forward() * 7.0f);
        EXPECT_NEAR(c.x, 600.0f, 1e-2f);  // centre of the right half
        eng::Destroy(cam.gameObject());
        Frame();
    }
}

TEST_F(CameraTest, MainIsTheTaggedOneAndAllGoByDepth) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& ui = Make("ui");
    ui.depth = 5;
    Camera& world = Make("world", "MainCamera");
    world.depth = -1;
    Camera& mirror = Make("mirror");
    mirror.depth = 2;
    EXPECT_EQ(Camera::main(), &world);
    ASSERT_EQ(Camera::all().size(), 3u);
    EXPECT_EQ(Camera::all()[0], &world);
    EXPECT_EQ(Camera::all()[1], &mirror);
    EXPECT_EQ(Camera::all()[2], &ui);
    mirror.depth = 10;  // changed after enabling
    EXPECT_EQ(Camera::all()[2], &mirror);
    world.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);  // a minimap or UI camera never stands in for the main one
}

}  // namespace
