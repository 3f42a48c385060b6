/*
 * Checks rays, box casts and sphere overlaps against boxes, spheres, capsules and meshes. Scenes
 * lie along the axes, so an expected distance is plain arithmetic: the centre's distance less half
 * the depth, and less half the cast box as well. Many tests query straight after creating or
 * moving colliders, without a step, because queries must see the scene as code has just left it.
 * The exception is a field changed on a collider that stays still, which is given sixteen steps.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"

namespace {

using eng::Physics;
using eng::RaycastHit;
using eng::Vector3;

class Queries : public phys::PhysicsTest {
protected:
    // Along +z from the origin: a trigger at 5 m, a car (layer 8) at 10 m, a wall at 20 m.
    void Road() {
        // The boxes are 2 m deep, so a ray from the origin meets their near faces at 4, 9 and 19
        // m.
        Box("Zone", {0, 0, 5}, {2, 2, 2}, true);
        Box("Car", {0, 0, 10}, {2, 2, 2}).gameObject().layer = 8;
        Box("Wall", {0, 0, 20}, {10, 10, 2});
    }
};

TEST_F(Queries, RayFindsNearestHitFilteredByMaskAndTriggers) {
    Road();
    const uint32_t all = eng::LayerMask::Everything;
    // Every layer bit except the car's.
    const uint32_t notCars = ~eng::LayerMask::Of(8);
    struct Case {
        uint32_t mask;
        bool triggers;
        float length;
        const char* expect;  // nullptr: no hit
        float distance;
    } cases[] = {
        {all, true, 100, "Zone", 4},    {all, false, 100, "Car", 9},      {notCars, false, 100, "Wall", 19},
        {notCars, false, 18, nullptr, 0}, {eng::LayerMask::Of(8), true, 100, "Car", 9}, {0, true, 100, nullptr, 0},
        {all, false, Physics::Infinity, "Car", 9},
    };
    // With cars masked out and triggers off, the wall is next at 19 m: a ray of 100 finds it and
    // one of 18 ends just short. An empty mask finds nothing, even with triggers on.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("mask ") + std::to_string(c.mask) + " triggers " + std::to_string(c.triggers));
        RaycastHit hit;
        bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, c.length, c.mask, c.triggers);
        ASSERT_EQ(found, c.expect != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.collider->name(), c.expect);
        EXPECT_EQ(hit.gameObject, &hit.collider->gameObject());
        EXPECT_NEAR(hit.distance, c.distance, 1e-3);
        // The ray starts at z = 0 and runs along z, so the hit point's z equals the distance.
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3);
    }
}

TEST_F(Queries, RaycastAllListsEveryColliderNearestFirst) {
    Road();
    // The direction has length 2 on purpose: distances stay in metres, 19 to the wall and not 9.5.
    auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 2}, 100);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->name(), "Zone");
    EXPECT_EQ(hits[1].collider->name(), "Car");
    EXPECT_EQ(hits[2].collider->name(), "Wall");
    EXPECT_NEAR(hits[2].distance, 19, 1e-3);
    // With triggers off the zone drops out, leaving the car and the wall.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, eng::LayerMask::Everything, false).size(), 2u);
    // From inside the car, the car is not in the way.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 10}, {0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.collider->name(), "Wall");
    EXPECT_NEAR(hit.distance, 9, 1e-3);
}

TEST_F(Queries, ColliderMovedByCodeIsFoundWhereItNowIs) {
    auto& car = Box("Car", {0, 0, 10}, {2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50));
    EXPECT_NEAR(hit.distance, 9, 1e-3);
    car.transform().SetPosition({0, 0, 30});  // no step in between
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50));
    EXPECT_NEAR(hit.distance, 29, 1e-3);
    // Moved and resized together: both count at once.
    car.transform().SetPosition({0, 0, 20});
    car.size = {4, 4, 4};
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50));
    // The new place and the new size both enter: 20 - 2 = 18. With the old size it would be 19.
    EXPECT_NEAR(hit.distance, 18, 1e-3);
    car.gameObject().SetActive(false);
    // Switching the object off takes effect without a step, just as moving it does.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50));
}

TEST_F(Queries, FieldsOfAStillColliderCountWithinSixteenSteps) {
    auto& wall = Box("Wall", {0, 0, 10}, {2, 2, 2});
    Step();
    // No move goes with this change, unlike the resize in the test above, so it may take up to
    // sixteen steps to count. The near face then comes from 9 to 10 - 5 = 5.
    wall.size = {2, 2, 10};
    wall.gameObject().layer = 8;
    Step(16);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50, eng::LayerMask::Of(8)));
    EXPECT_NEAR(hit.distance, 5, 1e-3);
    // The old layer must no longer find the wall, or it would be known under both.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50, eng::LayerMask::Of(0)));
}

TEST_F(Queries, PartMovedOnItsBodyIsFoundWhereItNowIs) {
    eng::GameObject& bus = eng::GameObject::Create("Bus");
    auto& body = bus.AddComponent<eng::Rigidbody>();
    body.isKinematic = true;
    // The door hangs under the bus, so its position is local to it. Being 0.2 m deep, its near
    // face lies 0.1 m before its centre, hence 9.9.
    auto& door = Box("Door", {0, 0, 10}, {2, 2, 0.2f}, false, &bus.transform());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50));
    EXPECT_EQ(hit.collider, &door);
    // The collider is the door's, while the body is the one found on its parent.
    EXPECT_EQ(hit.rigidbody, &body);
    EXPECT_NEAR(hit.distance, 9.9f, 1e-3);
    door.transform().SetLocalPosition({0, 0, 5});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50));
    EXPECT_NEAR(hit.distance, 4.9f, 1e-3);
    bus.transform().SetPosition({0, 0, 10});  // the body and its part together
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50));
    // Bus at 10 plus door at local 5 puts the centre at 15 and the near face at 14.9.
    EXPECT_NEAR(hit.distance, 14.9f, 1e-3);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 15}, 0.5f), (std::vector<eng::Collider*>{&door}));
    ASSERT_TRUE(Physics::BoxCast({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, &door);
    // The cast box reaches 0.5 m ahead of its centre, so it touches at 14.9 - 0.5 = 14.4.
    EXPECT_NEAR(hit.distance, 14.4f, 1e-2);
}

TEST_F(Queries, ShapesAndScaleAreHonoured) {
    // A 1 m box scaled by 4 reaches 2 m from its centre, so the ray meets it at 8.
    Box("Scaled", {0, 0, 10}, {1, 1, 1}).transform().SetLocalScale({4, 4, 4});
    auto& ball = eng::GameObject::Create("Ball").AddComponent<eng::SphereCollider>();
    ball.transform().SetPosition({10, 0, 0});
    ball.radius = 2;
    auto& pole = eng::GameObject::Create("Pole").AddComponent<eng::CapsuleCollider>();
    pole.transform().SetPosition({-10, 0, 0});
    pole.radius = 0.5f;
    // The height includes the round caps: the top is at y = 3, and a ray from y = 10 travels 7.
    pole.height = 6;
    auto& ramp = eng::GameObject::Create("Ramp").AddComponent<eng::MeshCollider>();
    ramp.transform().SetPosition({0, 0, -10});
    ASSERT_TRUE(ramp.SetMesh({{-5, -5, 0}, {5, -5, 0}, {0, 5, 0}}, {0, 1, 2}));
    // The indices 1 and 2 point past the single vertex given.
    EXPECT_FALSE(ramp.SetMesh({{0, 0, 0}}, {0, 1, 2}));  // refused, the old mesh stays

    struct Case {
        Vector3 origin, dir;
        const char* expect;
        float distance;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 1}, "Scaled", 8},   {{0, 0, 0}, {1, 0, 0}, "Ball", 8},
        {{-10, 10, 0}, {0, -1, 0}, "Pole", 7}, {{0, 0, 0}, {0, 0, -1}, "Ramp", 10},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.origin, c.dir, hit, 50)) << c.expect;
        EXPECT_EQ(hit.collider->name(), c.expect);
        EXPECT_NEAR(hit.distance, c.distance, 2e-3) << c.expect;
    }
    EXPECT_TRUE(log.Contains("refused a mesh"));
}

TEST_F(Queries, OverlapSphereFindsWhatTouchesTheBall) {
    Road();
    // The ball spans z from 5.5 to 9.5, reaching into the zone, which ends at 6, and the car,
    // which begins at 9.
    auto found = Physics::OverlapSphere({0, 0, 7.5f}, 2.0f);
    std::vector<std::string> names;
    for (auto* c : found) names.push_back(c->name());
    // Sorted so that the comparison does not hang on the order in which colliders are found.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Car", "Zone"}));
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 7.5f}, 2.0f, eng::LayerMask::Everything, false).size(), 1u);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 7.5f}, 2.0f, ~eng::LayerMask::Of(8), false).size(), 0u);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 7.5f}, 1.0f).empty());  // in the gap between them
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 10}, 0.1f).size(), 1u);   // deep inside the car
}

TEST_F(Queries, BoxCastDropsOntoTheGroundFromAbove) {
    Ground();
    Box("Roof", {30, 3, 0}, {4, 0.2f, 4}).gameObject().layer = 8;  // a shelter the cast must skip
    // A turn about the vertical leaves the box's height as it is, so the drop distances below do
    // not depend on it.
    eng::Quaternion yaw = eng::Quat::Euler(0, 30, 0);
    RaycastHit hit;
    // A bus-sized box from 50 m up, unlimited, every layer but the shelter's.
    ASSERT_TRUE(Physics::BoxCast({30, 50, 0}, {1.25f, 1.6f, 6}, {0, -1, 0}, hit, yaw, Physics::Infinity,
                                 ~eng::LayerMask::Of(8)));
    EXPECT_EQ(hit.collider->name(), "Ground");
    // The box is given by half extents: its underside starts 1.6 m below the centre.
    EXPECT_NEAR(hit.distance, 50 - 1.6f, 0.05f);
    EXPECT_NEAR(hit.point.y, 0.0f, 0.05f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3);
    // With the shelter seen, it stops on its roof.
    ASSERT_TRUE(Physics::BoxCast({30, 50, 0}, {1.25f, 1.6f, 6}, {0, -1, 0}, hit, yaw));
    EXPECT_EQ(hit.collider->name(), "Roof");
    // The roof's top is at 3 + 0.1 = 3.1.
    EXPECT_NEAR(hit.distance, 50 - 3.1f - 1.6f, 0.05f);
    // Too short, or nothing below.
    EXPECT_FALSE(Physics::BoxCast({30, 50, 0}, {1, 1, 1}, {0, -1, 0}, hit, yaw, 10));
    EXPECT_FALSE(Physics::BoxCast({30, 50, 0}, {1, 1, 1}, {0, 1, 0}, hit));
}

TEST_F(Queries, BadInputIsNoHit) {
    Road();
    RaycastHit hit;
    // NaN compares false with everything, so a plain range check can let it through.
    const float nan = std::nanf("");
    // A direction of zero length cannot be normalised.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));
    EXPECT_FALSE(Physics::Raycast({nan, 0, 0}, {0, 0, 1}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, -5));
    EXPECT_FALSE(Physics::BoxCast({0, 0, 0}, {1, 1, 1}, {0, 0, 0}, hit));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, nan).empty());
}

}  // namespace

// A mesh cooked ahead is the mesh the world meets; a cook gone stale (a new mesh,
// another scale) or asked for while the shape is live changes nothing but when
// the tree is built.
TEST_F(Queries, ACookedMeshColliderIsHitLikeOneBuiltInTheStep) {
    // The same triangle serves the cooked and the stale collider, and the rays meet it from
    // opposite sides, so a mesh has to be hit from both faces.
    const std::vector<Vector3> wall = {{-5, -5, 0}, {5, -5, 0}, {0, 5, 0}};
    auto& cooked = eng::GameObject::Create("Cooked").AddComponent<eng::MeshCollider>();
    cooked.transform().SetPosition({0, 0, 10});
    ASSERT_TRUE(cooked.SetMesh(wall, {0, 1, 2}));
    cooked.Cook();
    EXPECT_TRUE(cooked.cooked());

    auto& stale = eng::GameObject::Create("Stale").AddComponent<eng::MeshCollider>();
    stale.transform().SetPosition({0, 0, -10});
    ASSERT_TRUE(stale.SetMesh({{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}}, {0, 1, 2}));
    stale.Cook();
    // The first triangle reaches up to y = 1 and this one to y = 5, so the ray at y = 3 tells
    // which mesh the world holds.
    ASSERT_TRUE(stale.SetMesh(wall, {0, 1, 2}));  // the cooked tree no longer fits

    auto& scaled = eng::GameObject::Create("Scaled").AddComponent<eng::MeshCollider>();
    scaled.transform().SetPosition({10, 0, 0});
    scaled.transform().SetLocalScale({1, 1, 1});
    ASSERT_TRUE(scaled.SetMesh({{0, -5, -5}, {0, -5, 5}, {0, 5, 0}}, {0, 1, 2}));
    scaled.Cook({4, 4, 4});  // cooked for a scale it does not have

    struct Case {
        Vector3 origin, dir;
        const char* expect;
        float distance;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 1}, "Cooked", 10}, {{0, 0, 0}, {0, 0, -1}, "Stale", 10},
        {{0, 3, 0}, {0, 0, -1}, "Stale", 10},  // above the first, smaller mesh: only the new one is there
        {{0, 0, 0}, {1, 0, 0}, "Scaled", 10},
    };
    // An ASSERT inside a lambda leaves the lambda, not the test, so the lines after a failed check
    // still run.
    const auto check = [&](const char* when) {
        for (const Case& c : cases) {
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(c.origin, c.dir, hit, 50)) << c.expect << " " << when;
            EXPECT_EQ(hit.collider->name(), c.expect) << when;
            EXPECT_NEAR(hit.distance, c.distance, 2e-3) << c.expect << " " << when;
        }
    };
    // No step is made before this: the queries themselves bring the new colliders into the world,
    // which is when the cooked tree is handed over.
    check("after the first step");
    EXPECT_FALSE(cooked.cooked()) << "the world took the cooked tree";
    cooked.Cook();  // live: nothing changes under the world
    EXPECT_FALSE(cooked.cooked());
    check("after a cook of a live shape");
}
