/*
 * Checks the vehicle camera: switching between views, where each view places the rig, mouse
 * dragging, and the notifications raised on a change. The fixture puts a vehicle away from the
 * origin and turned to face +x, so a mix-up of world and vehicle space shows. Views are selected
 * by call or by key, and a frame is then run before the position is read, because the rig moves
 * during the update. Notifications are static and reach a listener owned by the fixture.
 */
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"
#include "platform/vehicle/CarCamera.h"
#include "support/EngineFixture.h"

namespace {

using eng::CarCamera;
using eng::Vector3;

// Records the camera's notifications, in order.
struct Listener {
    std::vector<std::string> heard;
    void Cabin() { heard.push_back("cabin"); }
    void Top() { heard.push_back("top"); }
};

class CarCameraTest : public test::EngineTest {
protected:
    // The members below are already built when this body runs, so the vehicle and the camera exist
    // here.
    CarCameraTest() {
        eng::Input::Reset();
        vehicle.transform().SetPosition({10.0f, 0.0f, 20.0f});
        vehicle.transform().SetRotation(eng::Quat::Euler(0.0f, 90.0f, 0.0f));  // facing +x
        cam.target = &vehicle;
        CarCamera::OnCabinView.Add(&listener, &Listener::Cabin);
        CarCamera::OnTopView.Add(&listener, &Listener::Top);
    }
    // The notifications outlive the fixture, so the listener has to be removed or a later test
    // would call into a destroyed object.
    ~CarCameraTest() override {
        CarCamera::OnCabinView.Remove(&listener, &Listener::Cabin);
        CarCamera::OnTopView.Remove(&listener, &Listener::Top);
        eng::Input::Reset();
    }

    Listener listener;
    eng::GameObject& vehicle = eng::GameObject::Create("Bus");
    eng::GameObject& rig = eng::GameObject::Create("Camera");
    CarCamera& cam = rig.AddComponent<CarCamera>();
};

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 0.01f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CarCameraTest, ViewChangesRaiseTheCabinAndTopNotifications) {
    Frame();
    EXPECT_EQ(cam.CurrentView(), CarCamera::kThirdPerson);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"top"})) << "the first view is announced";

    cam.SetView(CarCamera::kCabin);
    cam.SetView(CarCamera::kCabin);  // already there: no second notification
    EXPECT_TRUE(cam.IsCabinView());
    cam.NextView();
    EXPECT_EQ(cam.CurrentView(), CarCamera::kOrbit);
    cam.NextView();
    EXPECT_EQ(cam.CurrentView(), CarCamera::kThirdPerson);
    cam.SetView(CarCamera::kDoor);
    cam.NextView();
    EXPECT_EQ(cam.CurrentView(), CarCamera::kThirdPerson) << "the door view steps back to third person";
    // After the first view and the cabin, the four entries of "top" are orbit, third person, door
    // and third person again. Every view but the cabin raises the top notification, even when the
    // one before it did too.
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"top", "cabin", "top", "top", "top", "top"}));
}

TEST_F(CarCameraTest, FixedViewsComeFromTheSceneAndMissingOnesAreRefused) {
    eng::GameObject& tower = eng::GameObject::Create("Tower");
    tower.transform().SetPosition({0.0f, 30.0f, 0.0f});
    tower.transform().SetRotation(eng::Quat::Euler(60.0f, 0.0f, 0.0f));
    cam.fixedViews.push_back(&tower);
    Frame();

    // With one fixed view added the highest index is 4. Anything outside 0 to 4 is logged and
    // leaves the current view as it was.
    cam.SetView(5);
    EXPECT_TRUE(log.Contains("has no view 5"));
    cam.SetView(-1);
    EXPECT_TRUE(log.Contains("has no view -1"));
    EXPECT_EQ(cam.CurrentView(), CarCamera::kThirdPerson);

    cam.SetView(4);
    Frame();
    EXPECT_EQ(cam.CurrentView(), 4);
    ExpectNear(rig.transform().position(), tower.transform().position());
    // A dot product above 0.9999 means that the two directions are less than one degree apart.
    EXPECT_GT(glm::dot(rig.transform().forward(), tower.transform().forward()), 0.9999f);
}

TEST_F(CarCameraTest, CabinAndDoorViewsSitOnTheVehicle) {
    Frame();
    cam.SetView(CarCamera::kCabin);
    Frame();
    ExpectNear(rig.transform().position(), vehicle.transform().TransformPoint(cam.cabinOffset));
    EXPECT_GT(glm::dot(rig.transform().forward(), vehicle.transform().forward()), 0.9999f);

    cam.SetView(CarCamera::kDoor);
    Frame();
    const Vector3 at = vehicle.transform().TransformPoint(cam.doorOffset);
    ExpectNear(rig.transform().position(), at);
    // Both points are offsets in the vehicle's space, so they are moved to world space before the
    // direction is taken.
    const Vector3 look = eng::Normalized(vehicle.transform().TransformPoint(cam.doorLookAt) - at);
    EXPECT_GT(glm::dot(rig.transform().forward(), look), 0.9999f);
}

TEST_F(CarCameraTest, ThirdPersonFollowsBehindAndDragTurnsItOnlyWhileAllowed) {
    Frame();
    // Gives the cosine between the vehicle's forward direction and the way to the camera: -1 is
    // straight behind, 0 beside and 1 ahead. Height is dropped first so that only the angle round
    // the vehicle counts.
    auto behind = [&] {
        Vector3 offset = rig.transform().position() - vehicle.transform().position();
        offset.y = 0.0f;
        return glm::dot(eng::Normalized(offset), vehicle.transform().forward());
    };
    EXPECT_LT(behind(), -0.9f);
    EXPECT_GT(rig.transform().position().y, vehicle.transform().position().y + 3.0f);

    // The vehicle drives on; the camera catches up behind it.
    vehicle.transform().SetPosition({60.0f, 0.0f, 20.0f});
    Advance(3.0);
    EXPECT_LT(behind(), -0.9f);
    // Distance and height form a right angle, so the rest position lies at their hypotenuse; the 3
    // m leaves room for smoothing.
    EXPECT_NEAR(eng::Distance(rig.transform().position(), vehicle.transform().position()),
                std::sqrt(cam.distance * cam.distance + cam.height * cam.height), 3.0f);

    // A drag while not allowed does nothing.
    cam.orbitAllowed = false;
    // Places the pointer before the button goes down, so the drag is measured from x = 500.
    eng::Input::FeedMouseMove({500.0f, 300.0f});
    Frame();
    eng::Input::FeedMouseButton(0, true);
    eng::Input::FeedMouseMove({700.0f, 300.0f});
    Frame();
    EXPECT_LT(behind(), -0.9f);

    // Allowed: the view swings round the vehicle, and a reset brings it back.
    cam.orbitAllowed = true;
    // The button is still held from the step above. Ten moves of 20 pixels carry the pointer from
    // 700 to 900.
    for (int i = 0; i < 10; ++i) {
        eng::Input::FeedMouseMove({700.0f + 20.0f * float(i + 1), 300.0f});
        Frame();
    }
    Advance(2.0);
    // The cosine of 120° is -0.5, so the camera has swung at least 60° away from straight behind.
    EXPECT_GT(behind(), -0.5f);
    cam.ResetCamera();
    // No frame runs in between, so the reset must move the rig at once.
    EXPECT_LT(behind(), -0.99f);
}

TEST_F(CarCameraTest, OrbitViewCirclesTheVehicle) {
    Frame();
    cam.SetView(CarCamera::kOrbit);
    Frame();
    const Vector3 first = rig.transform().position() - vehicle.transform().position();
    Advance(4.0);
    const Vector3 later = rig.transform().position() - vehicle.transform().position();
    // The radius must stay the same while only the angle changes.
    EXPECT_NEAR(eng::Magnitude(first), eng::Magnitude(later), 0.01f);
    const float turned = eng::Angle(Vector3(first.x, 0.0f, first.z), Vector3(later.x, 0.0f, later.z));
    // orbitSpeed is in degrees per second, so four seconds give four times its value.
    EXPECT_NEAR(turned, cam.orbitSpeed * 4.0f, 2.0f);
}

TEST_F(CarCameraTest, AKeyStepsThroughTheViewsWhenSet) {
    cam.viewKey = eng::KeyCode::C;
    Frame();
    eng::Input::FeedKeyDown(eng::KeyCode::C);
    Frame();
    Frame();  // held, not pressed again
    // Had the held key counted again in the second frame, the view would have moved on to orbit.
    EXPECT_EQ(cam.CurrentView(), CarCamera::kCabin);
}

}  // namespace
