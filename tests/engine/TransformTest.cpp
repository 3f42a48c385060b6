/*
 * Checks the transform maths by posing fresh game objects and comparing positions, directions and
 * rotations with values worked out by hand. Tests that need objects build a small hierarchy
 * through the engine fixture and read poses back in world or local space. Vectors are mostly
 * compared by distance and rotations by the angle between them, because float rounding and
 * equivalent Euler triples rule out exact equality.
 */
#include <gmock/gmock.h>

#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"

namespace {

MATCHER_P(Near, v, "") { return glm::length(arg - v) < 1e-4f; }

class Transforms : public test::EngineTest {};

TEST_F(Transforms, PositiveTurnAboutUpTurnsRightAndPitchPutsTheNoseDown) {
    auto& t = eng::GameObject::Create("t").transform();
    t.SetEulerAngles({0, 90, 0});
    EXPECT_THAT(t.forward(), Near(eng::Vector3(1, 0, 0)));
    t.SetEulerAngles({90, 0, 0});
    EXPECT_THAT(t.forward(), Near(eng::Vector3(0, -1, 0)));
}

TEST_F(Transforms, EulerAnglesApplyZThenXThenYAndReadBack) {
    const eng::Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {45, 0, 350}, {300, 120, 15}};
    for (const auto& e : cases) {
        eng::Quaternion q = eng::Quat::Euler(e);
        // Quaternion products apply the rightmost factor first, so this turns about z, then x,
        // then y.
        eng::Quaternion manual = eng::Quat::AngleAxis(e.y, eng::Vec::up) * eng::Quat::AngleAxis(e.x, eng::Vec::right) *
                                 eng::Quat::AngleAxis(e.z, eng::Vec::forward);
        EXPECT_LT(eng::Quat::Angle(q, manual), 1e-3f);
        eng::Vector3 back = eng::Quat::ToEuler(q);
        // The angles read back are not compared with the input here, since one rotation has
        // several Euler triples: 270 and -90 degrees about y are the same turn.
        EXPECT_LT(eng::Quat::Angle(eng::Quat::Euler(back), q), 1e-2f) << e.x << "," << e.y << "," << e.z;
    }
    EXPECT_THAT(eng::Quat::ToEuler(eng::Quat::Euler({10, 20, 30})), Near(eng::Vector3(10, 20, 30)));
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    auto& parent = eng::GameObject::Create("p").transform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    auto& child = eng::GameObject::Create("c").transform();
    child.SetPosition({10, 0, 5});

    child.SetParent(&parent, true);
    EXPECT_THAT(child.position(), Near(eng::Vector3(10, 0, 5)));
    // After its 90 degree turn the parent's right axis is world -z, so the world offset (0, 0, 5)
    // is -5 along it, and the scale of 2 halves that to -2.5.
    EXPECT_THAT(child.localPosition(), Near(eng::Vector3(-2.5f, 0, 0)));
    parent.SetPosition({0, 0, 0});
    EXPECT_THAT(child.position(), Near(eng::Vector3(0, 0, 5)));

    auto& other = eng::GameObject::Create("o").transform();
    other.SetLocalPosition({1, 0, 0});
    other.SetParent(&parent, false);
    EXPECT_THAT(other.localPosition(), Near(eng::Vector3(1, 0, 0)));
    EXPECT_THAT(other.position(), Near(eng::Vector3(0, 0, -2)));  // rotated right, scaled by 2
}

TEST_F(Transforms, PointsAndDirectionsRoundTripAndLookAtFacesTheTarget) {
    auto& t = eng::GameObject::Create("t").transform();
    t.SetPosition({3, 1, -2});
    t.SetEulerAngles({15, 40, 5});
    t.SetLocalScale({1, 2, 3});
    eng::Vector3 p(0.5f, -4, 7);
    EXPECT_THAT(t.InverseTransformPoint(t.TransformPoint(p)), Near(p));
    EXPECT_THAT(t.InverseTransformDirection(t.TransformDirection(p)), Near(p));
    // Directions ignore scale: the length stays 1 although z is scaled by 3.
    EXPECT_NEAR(glm::length(t.TransformDirection({0, 0, 1})), 1.0f, 1e-5f);

    t.LookAt(eng::Vector3(3, 1, 10));
    EXPECT_THAT(t.forward(), Near(eng::Vector3(0, 0, 1)));
    EXPECT_THAT(t.up(), Near(eng::Vector3(0, 1, 0)));
}

TEST_F(Transforms, MoveTowardsNeverOvershoots) {
    EXPECT_THAT(eng::MoveTowards(eng::Vector3(0), eng::Vector3(10, 0, 0), 3), Near(eng::Vector3(3, 0, 0)));
    // The target is 1 away and the step is 3, so the result stops at the target.
    EXPECT_THAT(eng::MoveTowards(eng::Vector3(0), eng::Vector3(1, 0, 0), 3), Near(eng::Vector3(1, 0, 0)));
    EXPECT_FLOAT_EQ(eng::MoveTowards(5.0f, 0.0f, 2.0f), 3.0f);
}

TEST_F(Transforms, FindWalksChildrenAndVersionTracksMovesFromAbove) {
    auto& root = eng::GameObject::Create("bus").transform();
    auto& door = eng::GameObject::Create("door", &root).transform();
    eng::GameObject::Create("hinge", &door);
    EXPECT_EQ(root.Find("door"), &door);
    ASSERT_NE(root.Find("door/hinge"), nullptr);
    EXPECT_EQ(root.Find("door/nothing"), nullptr);
    // Only the root moves below, yet the version of the hinge two levels down has to grow.
    uint32_t v = root.Find("door/hinge")->version();
    root.SetPosition({1, 0, 0});
    EXPECT_GT(root.Find("door/hinge")->version(), v);
}

}  // namespace
