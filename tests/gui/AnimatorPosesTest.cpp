// Procedural motion read from animation controllers, and its pose when drawn.
#include <gtest/gtest.h>

#include "platform/desktop/AnimatorPoses.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"
#include "support/EngineFixture.h"

namespace {

using eng::AnimatorPoses;
using eng::Motion;

class AnimatorPosesTest : public test::EngineTest {};

TEST_F(AnimatorPosesTest, StatesNameTheirMotionAndHowFarAlong) {
    struct Case {
        const char* name;
        const char* tag;
        const char* object;
        bool loop;
        float time;
        Motion motion;
        float amount;
    } cases[] = {
        {"Open", "", "Pintu", false, 0.25f, Motion::Door, 0.25f},
        {"Close", "", "Hinge", false, 0.25f, Motion::Door, 0.75f},  // closing runs back towards rest
        {"Open", "", "Hinge", false, 3.0f, Motion::Door, 1.0f},     // a one-shot holds at its end
        {"Up", "", "PlangArm", false, 0.5f, Motion::Barrier, 0.5f}, // the object says what moves
        {"Down", "barrier", "Arm", false, 1.0f, Motion::Barrier, 0.0f},
        {"Up", "", "Lamp", false, 0.5f, Motion::None, 0.0f},
        {"WiperLoop", "", "Bus", true, 2.25f, Motion::Wiper, 0.25f},  // loops use the cycle's position
        {"walk", "", "Passenger", true, 1.5f, Motion::Walk, 0.5f},
        {"Idle", "", "Passenger", true, 0.5f, Motion::None, 0.0f},
        {"Walk", "sitting", "Passenger", false, 0.5f, Motion::None, 0.0f},  // a tag wins over the names
    };
    for (const auto& c : cases) {
        eng::AnimatorState s;
        s.name = c.name;
        s.tag = c.tag;
        s.loop = c.loop;
        eng::AnimatorStateInfo info;
        info.state = &s;
        info.normalizedTime = c.time;
        info.loop = c.loop;
        float amount = -1.0f;
        EXPECT_EQ(AnimatorPoses::MotionOf(info, c.object, amount), c.motion) << c.name << "/" << c.object;
        EXPECT_NEAR(amount, c.amount, 1e-5f) << c.name << "/" << c.object;
    }
    float amount = -1.0f;
    EXPECT_EQ(AnimatorPoses::MotionOf(eng::AnimatorStateInfo{}, "Door", amount), Motion::None);
}

TEST_F(AnimatorPosesTest, AnOpenDoorSwingsItsChildrenAboutTheHingeOnly) {
    eng::GameObject& bus = eng::GameObject::Create("Bus");
    eng::GameObject& hinge = eng::GameObject::Create("DoorHinge", &bus.transform());
    hinge.transform().SetLocalPosition({1.0f, 0.0f, 5.0f});
    eng::GameObject& panel = eng::GameObject::Create("Panel", &hinge.transform());
    panel.transform().SetLocalPosition({0.0f, 0.0f, -1.0f});
    auto& anim = hinge.AddComponent<eng::Animator>();
    anim.AddState("Close", 1.0f);
    anim.AddState("Open", 1.0f);
    Frame();

    AnimatorPoses poses;
    poses.Update();
    anim.Play("Close", 0, 1.0f);
    poses.Update();
    const eng::Matrix4* closed = poses.Find(panel.transform());
    ASSERT_NE(closed, nullptr);
    const eng::Vector3 rest = panel.transform().position();
    EXPECT_NEAR(glm::length(eng::Vector3(*closed * eng::Vector4(rest, 1.0f)) - rest), 0.0f, 1e-4f);

    anim.Play("Open", 0, 1.0f);
    poses.Update();
    const eng::Matrix4* open = poses.Find(panel.transform());
    ASSERT_NE(open, nullptr);
    const eng::Vector3 swung = eng::Vector3(*open * eng::Vector4(rest, 1.0f));
    // A quarter turn about the hinge: the panel's end moves 1 m out and 1 m along.
    EXPECT_NEAR(glm::distance(swung, hinge.transform().position()), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(swung, rest), std::sqrt(2.0f), 1e-4f);
    // The hinge itself stays where it is, and the bus is not moved at all.
    const eng::Vector3 h = hinge.transform().position();
    EXPECT_NEAR(glm::length(eng::Vector3(*open * eng::Vector4(h, 1.0f)) - h), 0.0f, 1e-4f);
    EXPECT_EQ(poses.Find(bus.transform()), nullptr);
    EXPECT_EQ(panel.transform().position(), rest);
}

}  // namespace
