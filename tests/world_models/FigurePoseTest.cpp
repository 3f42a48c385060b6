// The people's poses as the renderer draws them: a walk swings legs and arms
// in opposite pairs at the pace of the walk state, the officer holds a hand
// out ahead, a waving hand goes over the head, and posing a street full of
// figures allocates nothing once warm.
#include <gtest/gtest.h>

#include <vector>

#include "platform/desktop/AnimatorPoses.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Animator.h"
#include "support/CountingAllocator.h"
#include "support/EngineFixture.h"
#include "world/models/PersonModel.h"

namespace {

using eng::AnimatorPoses;
using eng::Vector3;
using game::models::PersonKind;
using game::models::PersonModel;

// Figure() puts a person in the scene, a test picks a state through anim, and Drawn() then reads
// where a point of a limb ends up.
class FigurePoseTest : public test::EngineTest {
protected:
    eng::GameObject& Figure(PersonKind kind = PersonKind::Man, float walkSpeed = 1.3f) {
        eng::GameObject& f = PersonModel::Get(kind).Instantiate("Figure");
        // anim follows the newest figure only. A test that makes several must finish playing and
        // measuring one before it creates the next, or keep its own pointers as the crowd test
        // does.
        anim = &PersonModel::AddAnimator(f, walkSpeed);
        Frame();
        return f;
    }
    // A point of a limb (in the limb's frame) as drawn, in the figure's frame.
    Vector3 Drawn(eng::GameObject& figure, const char* limb, Vector3 local = eng::Vec::zero) {
        // Poses are refreshed on every call, so a Play() or Step() made just before is already
        // reflected in the result.
        poses.Update();
        const eng::Transform* t = figure.transform().Find(limb);
        EXPECT_NE(t, nullptr) << limb;
        // EXPECT_NE records the failure but carries on, and ASSERT can't be used in a function
        // that returns a value, so the null case leaves here with a zero vector.
        if (!t) return {};
        const eng::Matrix4* pose = poses.Find(*t);
        const Vector3 world = t->TransformPoint(local);
        // The pose matrix acts on the point after it has been taken to world space, with w = 1 so
        // that its translation counts. Without a pose the plain transform is used. Going back to
        // the figure's frame makes the result independent of where the figure stands.
        return figure.transform().InverseTransformPoint(pose ? Vector3(*pose * eng::Vector4(world, 1.0f)) : world);
    }
    static constexpr Vector3 kHand{0.0f, -0.6f, 0.0f};  // in an arm's frame
    static constexpr Vector3 kFoot{0.0f, -0.45f, 0.0f};  // in a shin's frame
    eng::Animator* anim = nullptr;
    AnimatorPoses poses;
};

TEST_F(FigurePoseTest, AWalkSwingsEachArmWithTheOppositeLeg) {
    eng::GameObject& f = Figure();
    struct Case {
        float cycle;
        bool leftLegAhead;
    } cases[] = {{0.25f, true}, {0.75f, false}};
    for (const Case& c : cases) {
        anim->Play("Walk", 0, c.cycle);
        const Vector3 footL = Drawn(f, "LegL/Shin", kFoot), footR = Drawn(f, "LegR/Shin", kFoot);
        const Vector3 handL = Drawn(f, "ArmL", kHand), handR = Drawn(f, "ArmR", kHand);
        // Each line compares a condition with the expected truth value, so both outcomes are
        // checked. At 0.75 this one demands that the left foot is not 0.3 ahead, and the next
        // demands that the right foot is.
        EXPECT_EQ(footL.z > footR.z + 0.3f, c.leftLegAhead) << "at " << c.cycle;
        EXPECT_EQ(footR.z > footL.z + 0.3f, !c.leftLegAhead) << "at " << c.cycle;
        EXPECT_EQ(handR.z > handL.z + 0.2f, c.leftLegAhead) << "the right arm swings with the left leg";
        EXPECT_GT(footL.y, -0.05f) << "a foot goes through the ground";
        EXPECT_GT(footR.y, -0.05f);
    }
    // Standing, the feet are side by side.
    anim->Play("Idle");
    EXPECT_NEAR(Drawn(f, "LegL/Shin", kFoot).z, Drawn(f, "LegR/Shin", kFoot).z, 0.02f);
}

TEST_F(FigurePoseTest, AFasterWalkStepsFasterSoTheFeetKeepUpWithTheGround) {
    // One cycle (two steps) covers a stride: the state's length follows the walking speed.
    for (float speed : {0.8f, 1.6f}) {
        eng::GameObject& f = Figure(PersonKind::Man, speed);
        anim->Play("Walk");
        // Time per cycle is distance over speed, so the cycle at 1.6 m/s must last half as long as
        // at 0.8 m/s.
        const float seconds = PersonModel::kStrideMetres / speed;
        anim->Step(seconds * 0.25f);
        EXPECT_NEAR(anim->GetCurrentState().cycleTime(), 0.25f, 1e-3f) << "at " << speed << " m/s";
        const Vector3 ahead = Drawn(f, "LegL/Shin", kFoot);
        // Moves from 0.25 to 0.75 of the cycle, the two moments at which the left foot is furthest
        // apart from front to back.
        anim->Step(seconds * 0.5f);
        const Vector3 behind = Drawn(f, "LegL/Shin", kFoot);
        EXPECT_GT(ahead.z - behind.z, 0.4f) << "the left foot does not swing from front to back in half a cycle";
    }
    // Setting "boolWalk" switches standing to walking.
    Figure();
    anim->SetBool("boolWalk", true);
    Advance(0.5);
    // Half a second may end in the middle of the blend, when Walk is still the next state, so
    // either place counts. The way back is stricter: Idle must already be the current state.
    EXPECT_TRUE(anim->GetCurrentState().IsName("Walk") || anim->GetNextState().IsName("Walk"));
    anim->SetBool("boolWalk", false);
    Advance(0.5);
    EXPECT_TRUE(anim->GetCurrentState().IsName("Idle"));
}

TEST_F(FigurePoseTest, GesturesPutTheHandsWhereTheyShow) {
    eng::GameObject& officer = Figure(PersonKind::Officer);
    anim->Play("Signal");
    // Without a local point, Drawn() returns the arm's own origin, which is the shoulder. The hand
    // lies 0.6 from it, so being more than 0.5 ahead means the arm is almost level.
    const Vector3 palm = Drawn(officer, "ArmR", kHand), shoulder = Drawn(officer, "ArmR");
    EXPECT_GT(palm.z, shoulder.z + 0.5f) << "the stop hand is not held out ahead";
    EXPECT_NEAR(palm.y, shoulder.y, 0.15f) << "the stop hand is not at shoulder height";

    eng::GameObject& child = Figure(PersonKind::Child);
    anim->Play("Cheer", 0, 0.25f);
    // The child's test points are shrunk by 0.66: the head point to about 1.08 above the torso's
    // origin, the hand to about 0.40 from the shoulder.
    const Vector3 head = Drawn(child, "Torso", {0.0f, 1.63f * 0.66f, 0.0f});
    EXPECT_GT(Drawn(child, "ArmL", kHand * 0.66f).y, head.y) << "a cheering child's hands stay down";
    EXPECT_GT(Drawn(child, "ArmR", kHand * 0.66f).y, head.y);

    eng::GameObject& waver = Figure(PersonKind::Woman);
    anim->Play("Wave");
    EXPECT_GT(Drawn(waver, "ArmR", kHand).y, 1.6f) << "the waving hand is not over the head";
    EXPECT_LT(Drawn(waver, "ArmL", kHand).y, 1.0f) << "the other hand stays down";
}

TEST_F(FigurePoseTest, PosingAStreetOfFiguresAllocatesNothingOnceWarm) {
    std::vector<eng::Animator*> crowd;
    for (int i = 0; i < 40; ++i) {
        eng::GameObject& f = PersonModel::Get(PersonKind(i % 5), i).Instantiate("Figure");
        f.transform().SetPosition({float(i), 0.0f, 0.0f});
        crowd.push_back(&PersonModel::AddAnimator(f, 1.2f));
    }
    Frame();
    // Kinds repeat every 5 figures and states every 7, so the first 35 figures already cover each
    // pairing of the two once.
    for (size_t i = 0; i < crowd.size(); ++i) crowd[i]->Play(PersonModel::kStates[i % 7]);
    // Warm-up passes let storage grow before the counter is read. Anything that allocates on first
    // use has to happen above that reading.
    poses.Update();
    poses.Update();
    const long before = g_allocations.load();
    for (int frame = 0; frame < 10; ++frame) {
        // Stepping is inside the measured stretch too, so neither advancing the animators nor
        // posing them may allocate.
        for (eng::Animator* a : crowd) a->Step(1.0f / 60.0f);
        poses.Update();
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
}

}  // namespace
