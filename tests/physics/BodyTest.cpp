/*
 * Checks how rigid bodies move and report contacts: falling, frozen axes, forces, moves made by
 * code, kinematic pushing and switching a body off. Each test builds a small scene of unit crates,
 * steps it at the fixed rate and compares positions, speeds and the contacts written by
 * ContactLog. Tolerances leave room for the solver, while values that code sets directly are held
 * tightly.
 */
#include "PhysicsFixture.h"

namespace {

using phys::ContactLog;
using Heard = std::vector<std::string>;

class Bodies : public phys::PhysicsTest {
protected:
    // The position is the centre of a 1 m cube, so a crate resting on the ground has y = 0.5.
    eng::Rigidbody& Crate(const std::string& name, eng::Vector3 at, float mass = 50) {
        auto& box = Box(name, at, {1, 1, 1});
        auto& body = box.gameObject().AddComponent<eng::Rigidbody>();
        body.mass = mass;
        return body;
    }
};

TEST_F(Bodies, DroppedCrateLandsOnceWithItsImpactSpeed) {
    auto& ground = Ground();
    auto& groundLog = ground.gameObject().AddComponent<ContactLog>();
    auto& crate = Crate("Crate", {0, 5.5f, 0});
    auto& crateLog = crate.gameObject().AddComponent<ContactLog>();

    Advance(3.0);
    // Resting with its bottom on the ground.
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);
    EXPECT_LT(crate.speed(), 0.05f);
    // The whole list is compared, so a second hit from a bounce, or one reported again while
    // resting, would fail.
    EXPECT_EQ(crateLog.heard, (Heard{"hit:Ground"}));
    EXPECT_EQ(groundLog.heard, (Heard{"hit:Crate"}));
    // It fell 5 m: about sqrt(2 g h) = 9.9 m/s when it met the ground.
    EXPECT_NEAR(crateLog.lastHit.relativeSpeed, 9.9f, 0.5f);
    // The normal given to the crate points away from the ground, up towards the crate.
    EXPECT_NEAR(crateLog.lastHit.normal.y, 1.0f, 0.05f);
    EXPECT_NEAR(crateLog.lastHit.point.y, 0.0f, 0.05f);
}

TEST_F(Bodies, FrozenAxesAndVelocityAreKept) {
    auto& crate = Crate("Crate", {0, 10, 0});
    crate.useGravity = false;
    crate.constraints = eng::Rigidbody::FreezePositionX | eng::Rigidbody::FreezeRotation;
    crate.SetVelocity({3, 0, 2});
    crate.SetAngularVelocity({0, 1, 0});
    Advance(1.0);
    eng::Vector3 p = crate.transform().position();
    EXPECT_NEAR(p.x, 0.0f, 1e-3);
    EXPECT_NEAR(p.y, 10.0f, 1e-3);
    EXPECT_NEAR(p.z, 2.0f, 0.05f);
    // Both the x speed of 3 and the spin set above must come to nothing on the frozen axes, while
    // z runs 2 m in the second.
    EXPECT_LT(eng::Quat::Angle(crate.transform().rotation(), eng::Quat::identity), 0.01f);
}

TEST_F(Bodies, ForcesAndTeleportsMoveTheBody) {
    auto& crate = Crate("Crate", {0, 10, 0}, 10);
    crate.useGravity = false;
    Step();
    // VelocityChange leaves mass out: the 10 kg crate gains the full 10 m/s, where an impulse of
    // 10 would give it 1 m/s.
    crate.AddForce({0, 0, 10}, eng::ForceMode::VelocityChange);
    Step();
    EXPECT_NEAR(crate.velocity().z, 10.0f, 1e-3);
    // Code puts it somewhere else: it goes there and keeps its velocity.
    crate.transform().SetPosition({100, 10, 0});
    Step();
    EXPECT_NEAR(crate.transform().position().x, 100.0f, 1e-3);
    EXPECT_NEAR(crate.velocity().z, 10.0f, 1e-3);
}

TEST_F(Bodies, KinematicBodyPushesAndIsNotPushed) {
    Ground();
    auto& crate = Crate("Crate", {0, 0.5f, 0});
    auto& plough = Crate("Plough", {-3, 1, 0}, 1000);
    plough.isKinematic = true;
    // Scaling the unit box makes the plough 2 m high, so with its centre at y = 1 it reaches down
    // to the ground.
    plough.transform().SetLocalScale({1, 2, 4});
    auto& ploughLog = plough.gameObject().AddComponent<ContactLog>();
    for (int i = 0; i < 100; ++i) {
        plough.transform().SetPosition({-3.0f + 0.05f * static_cast<float>(i), 1, 0});
        Step();
    }
    // The plough ended at x = 1.95 and the crate is ahead of it.
    EXPECT_NEAR(plough.transform().position().x, 1.95f, 1e-3);
    // The plough's front face ends at 1.95 + 0.5 = 2.45, so the crate's centre must have been
    // carried beyond 2.3.
    EXPECT_GT(crate.transform().position().x, 2.3f);
    // At least one, because a pushed crate may part from the plough and meet it again.
    EXPECT_GE(std::count(ploughLog.heard.begin(), ploughLog.heard.end(), "hit:Crate"), 1);
}

TEST_F(Bodies, BodySwitchedOffLeavesItsCollidersStatic) {
    Ground();
    auto& crate = Crate("Crate", {0, 3, 0});
    // Long enough to be falling, at about 0.2 m of the 2.5 m down to rest, so switching off must
    // stop it in mid-air.
    Advance(0.2);
    auto& box = *crate.GetComponent<eng::BoxCollider>();
    ASSERT_EQ(box.attachedRigidbody(), &crate);
    crate.SetEnabled(false);
    float y = crate.transform().position().y;
    Advance(0.5);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    EXPECT_FLOAT_EQ(crate.transform().position().y, y);
    crate.SetEnabled(true);
    Advance(2.0);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);
}

}  // namespace
