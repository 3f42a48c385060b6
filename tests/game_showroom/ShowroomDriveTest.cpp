// The Showroom's bus is driven from the keys (the gamepad reaches the same
// keys through the controls map) and the camera follows it.
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WheelModel.h"
#include "support/EngineFixture.h"

namespace {

class ShowroomDrive : public test::EngineTest {
protected:
    ShowroomDrive() { eng::Input::Reset(); }
    ~ShowroomDrive() override { eng::Input::Reset(); }
};

TEST_F(ShowroomDrive, KeysDriveTheBusAndTheCameraFollows) {
    ASSERT_TRUE(eng::SceneManager::LoadScene("Showroom"));
    Advance(1.5);
    eng::CarController* bus = eng::FindObjectOfType<eng::CarController>();
    eng::CarCamera* cam = eng::FindObjectOfType<eng::CarCamera>();
    ASSERT_NE(bus, nullptr);
    ASSERT_NE(cam, nullptr);
    const eng::Vector3 start = bus->transform().position();

    eng::Input::FeedKeyDown(eng::KeyCode::W);
    Advance(4.0);
    eng::Input::FeedKeyUp(eng::KeyCode::W);
    EXPECT_GT(bus->speed, 10.0f);
    EXPECT_GT(bus->transform().position().z - start.z, 8.0f);
    const eng::Vector3 behind = cam->transform().position() - bus->transform().position();
    EXPECT_LT(glm::dot(behind, bus->transform().forward()), -5.0f) << "the camera rides behind the bus";

    // Held, the brake stops the bus and then backs it up.
    const float reached = bus->transform().position().z;
    eng::Input::FeedKeyDown(eng::KeyCode::S);
    Advance(7.0);
    eng::Input::FeedKeyUp(eng::KeyCode::S);
    EXPECT_EQ(bus->direction, -1);
    EXPECT_LT(bus->transform().position().z, reached);

    eng::Input::FeedKeyDown(eng::KeyCode::C);
    Frame();
    eng::Input::FeedKeyUp(eng::KeyCode::C);
    Frame();
    EXPECT_EQ(cam->CurrentView(), eng::CarCamera::kCabin);
}

TEST_F(ShowroomDrive, TyresStandOnTheirEdges) {
    ASSERT_TRUE(eng::SceneManager::LoadScene("Showroom"));
    Advance(0.5);
    const auto tyres = eng::FindObjectsOfType<eng::WheelModel>();
    ASSERT_EQ(tyres.size(), 4u);
    for (const eng::WheelModel* tyre : tyres) {
        // The tyre model's axle is its x axis: it must lie across the bus, level with the road.
        EXPECT_LT(std::fabs(tyre->transform().right().y), 0.05f) << tyre->gameObject().name;
        EXPECT_GT(std::fabs(glm::dot(tyre->transform().right(), tyre->transform().root().right())), 0.95f)
            << tyre->gameObject().name;
    }
}

}  // namespace
