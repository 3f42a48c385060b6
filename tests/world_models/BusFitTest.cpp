// The coach on the bus rig: wheels where the rig's colliders hold them and
// inside their arches, seats where the seating and a seated figure fit,
// the door swinging out over its steps, the boarding path, the cabin, the
// named lamps, and the garage's materials mapped so their offsets work.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/BusElementAssistant.h"
#include "core/EasySaveManager.h"
#include "core/IntereriorChair.h"
#include "core/PassengerWaypoint.h"
#include "platform/desktop/AnimatorPoses.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/BusRig.h"
#include "platform/vehicle/CarController.h"
#include "support/EngineFixture.h"
#include "world/models/BusAssembly.h"
#include "world/models/BusModel.h"
#include "world/models/ModelTextures.h"
#include "world/models/PersonModel.h"

namespace {

using eng::Vector3;
using game::models::BusModel;

// Shared rig for the tests that need a physical bus. A test calls BuildBus once, steps the engine
// with Frame or Advance, then reads parts by name, converting positions into the bus's own space
// so that the checks don't depend on how the body has settled.
class BusFitTest : public test::EngineTest {
protected:
    eng::GameObject& BuildBus() {
        eng::GameObject& ground = eng::GameObject::Create("Ground");
        auto& floor = ground.AddComponent<eng::BoxCollider>();
        // The box is 1 m thick and centred 0.5 m down, so its top face lies at y = 0. The wheel
        // test relies on that height when it compares a tyre's world y with the wheel radius.
        floor.size = {200.0f, 1.0f, 200.0f};
        floor.center = {0.0f, -0.5f, 0.0f};
        eng::CarController& rig = eng::BusRig::Build("Bus", {0.0f, 0.0f, 0.0f});
        // Assemble returns the door's animator by reference; its address is kept because the door
        // test drives it directly.
        door = &game::models::BusAssembly::Assemble(rig.gameObject());
        return rig.gameObject();
    }
    // A missing part records a failure but doesn't stop the test: the bus root is returned in its
    // place so that callers can use the reference. Failures that follow a "no part" message are
    // usually just its consequence.
    static eng::Transform& Part(eng::GameObject& bus, const char* name) {
        eng::Transform* t = bus.transform().Find(name);
        EXPECT_NE(t, nullptr) << "no part " << name;
        return t ? *t : bus.transform();
    }
    // Where a point of a part is drawn, with the animators' poses applied.
    static Vector3 Drawn(const eng::AnimatorPoses& poses, const eng::Transform& t, Vector3 local) {
        // Parts that no animator moves have no pose and keep their plain world position. A pose is
        // applied after TransformPoint, so it maps world space to world space, and w = 1 lets its
        // translation count.
        const eng::Matrix4* pose = poses.Find(t);
        const Vector3 world = t.TransformPoint(local);
        return pose ? Vector3(*pose * eng::Vector4(world, 1.0f)) : world;
    }
    // Null until BuildBus has run.
    eng::Animator* door = nullptr;
};

TEST_F(BusFitTest, WheelsSitWhereTheRigHoldsThemInsideTheirArches) {
    // The model and the rig each declare these sizes, so they are compared before anything is
    // built on them. If they drifted apart, the colliders would no longer match the drawn bus.
    EXPECT_FLOAT_EQ(BusModel::kWheelRadius, eng::BusRig::kWheelRadius);
    EXPECT_FLOAT_EQ(BusModel::kLength, eng::BusRig::kLength);
    EXPECT_FLOAT_EQ(BusModel::kWidth, eng::BusRig::kWidth);
    eng::GameObject& bus = BuildBus();
    Advance(3.0);  // settles on its springs
    const auto& model = BusModel::Get();
    for (const char* corner : {"FL", "FR", "RL", "RR"}) {
        const std::string name = std::string("Tyre") + corner;
        eng::Transform& tyre = Part(bus, name.c_str());
        // The two positions answer different questions: local is where the suspension has left the
        // tyre relative to the body, authored is where the model places it. The arch check uses
        // the settled one, the axle and track checks the authored one.
        const Vector3 local = bus.transform().InverseTransformPoint(tyre.position());
        const Vector3 authored = model.PositionOf(model.Find(name));
        // Within a few centimetres of where it is built: the rear axle carries more of the weight and sits lower.
        EXPECT_NEAR(glm::distance(local, authored), 0.0f, 0.1f) << name << " rests far from where the model puts it";
        EXPECT_NEAR(tyre.position().y, BusModel::kWheelRadius, 0.03f) << name << " does not stand on the road";
        // The first letter of the corner name picks the axle, so "FL" and "FR" are measured
        // against the front one and "RL" and "RR" against the rear.
        const float axle = corner[0] == 'F' ? eng::BusRig::kFrontAxle : eng::BusRig::kRearAxle;
        EXPECT_NEAR(authored.z, axle, 1e-4f);
        EXPECT_NEAR(std::fabs(authored.x), eng::BusRig::kTrack * 0.5f, 1e-4f);
        // Inside the arch (centred over the axle, 0.5 m above the road, 0.64 m round), inside the body's width.
        const float fromArch = glm::length(eng::Vector2(local.z - axle, local.y - (BusModel::kGroundY + 0.5f)));
        // Distance between the centres plus the wheel's radius is the furthest the tyre reaches
        // from the arch's centre. A wheel resting 0.05 m off that centre could therefore have a
        // radius of just under 0.59 m.
        EXPECT_LT(fromArch + BusModel::kWheelRadius, 0.64f) << name << " cuts into its arch";
        const auto* mesh = tyre.gameObject().GetComponent<eng::MeshRenderer>()->drawnMesh();
        // The hub's distance from the centreline plus half the tyre's width gives its outer face,
        // which may pass the body's side by 1 cm at most.
        EXPECT_LE(std::fabs(authored.x) + mesh->bounds().extents.x, BusModel::kWidth * 0.5f + 0.01f);
    }
}

TEST_F(BusFitTest, FortySeatsFitTheSeatingAndASeatedPassenger) {
    eng::GameObject& bus = BuildBus();
    Frame();
    auto* seats = Part(bus, "Interior").gameObject().GetComponent<game::IntereriorChair>();
    ASSERT_NE(seats, nullptr);
    // Fatal on purpose, since chairs[8] is indexed further down. The list holds every seat of the
    // model, while Total reports the smaller number in use for the current body.
    ASSERT_EQ(seats->chairs.size(), 40u);
    EXPECT_EQ(seats->Total(), 32) << "the standard body holds eight seats back";
    int driverSide = 0, doorSide = 0;
    std::vector<Vector3> at;
    for (const auto& chair : seats->chairs) {
        // The product with kDoorSide below sorts the seats by side. With the door at -1, a seat at
        // x = 0.6 gives -0.6 and counts for the driver's side, while one at x = -0.6 gives 0.6 and
        // counts for the door's.
        const Vector3 p = bus.transform().InverseTransformPoint(chair->transform().position());
        at.push_back(p);
        (p.x * BusModel::kDoorSide < 0.0f ? driverSide : doorSide)++;
        EXPECT_NEAR(p.y, BusModel::kFloorY, 1e-4f) << "a seat off the floor";
        EXPECT_GT(std::fabs(p.x), 0.3f) << "a seat in the aisle";
        // Allows the seat 0.23 m either side of its centre and still wants 5 cm left before half
        // the body's width.
        EXPECT_LT(std::fabs(p.x) + 0.23f, BusModel::kWidth * 0.5f - 0.05f) << "a seat in the wall";
        EXPECT_LT(std::fabs(p.z) + 0.3f, BusModel::kLength * 0.5f);
        // Both conditions must hold to fail: seats this far forward are fine on the driver's side,
        // and door-side seats are fine behind z = 2.7.
        EXPECT_FALSE(p.x * BusModel::kDoorSide > 0.0f && p.z > 2.7f) << "a seat on the door's steps at z " << p.z;
        // The dot product of two unit vectors reaches 1 only when they point the same way, so no
        // seat may face sideways or backwards.
        EXPECT_NEAR(glm::dot(chair->transform().forward(), bus.transform().forward()), 1.0f, 1e-4f);
    }
    EXPECT_EQ(driverSide, BusModel::kSeatsDriverSide);
    EXPECT_EQ(doorSide, BusModel::kSeatsDoorSide);
    // Starting j at i + 1 compares each pair once. Two seats overlap only if they are close on
    // both axes: neighbours 0.46 m apart in one row pass on x, and seats 0.82 m apart in one
    // column pass on z.
    for (size_t i = 0; i < at.size(); ++i)
        for (size_t j = i + 1; j < at.size(); ++j)
            EXPECT_FALSE(std::fabs(at[i].x - at[j].x) < 0.44f && std::fabs(at[i].z - at[j].z) < 0.8f)
                << "seats " << i << " and " << j << " overlap";

    // A passenger sat on a middle seat: hips on the cushion, knees clear of the seat ahead.
    eng::GameObject& seat = *seats->chairs[8];
    const auto& man = game::models::PersonModel::Get(game::models::PersonKind::Man, 0);
    // Parented to the seat, so the figure follows it and its joints can be judged in the seat's
    // local space.
    eng::GameObject& figure = man.Instantiate("Passenger", &seat.transform());
    eng::Animator& anim = game::models::PersonModel::AddAnimator(figure, 1.2f);
    Frame();
    anim.Play("Sit");
    // Poses are collected after Play so that they show the sitting figure. They are kept apart
    // from the transforms, so reading a joint's position directly would miss them; Drawn combines
    // the two.
    eng::AnimatorPoses poses;
    poses.Update();
    // A limb part's origin is the joint it turns about, so the zero point of the leg is the hip
    // and that of the shin is the knee.
    const Vector3 hip = Drawn(poses, Part(figure, "LegL"), eng::Vec::zero);
    const Vector3 knee = Drawn(poses, Part(figure, "Shin"), eng::Vec::zero);
    const Vector3 hipLocal = seat.transform().InverseTransformPoint(hip);
    const Vector3 kneeLocal = seat.transform().InverseTransformPoint(knee);
    // The hip joints sit a hand above the cushion.
    EXPECT_GT(hipLocal.y, BusModel::kSeatCushionTop) << "the passenger sinks into the cushion";
    EXPECT_LT(hipLocal.y, BusModel::kSeatCushionTop + 0.15f) << "the passenger hovers over the cushion";
    EXPECT_GT(kneeLocal.z, 0.3f) << "the thighs do not reach forward";
    // The limit works out at 0.55 m ahead of the seat's origin. Together with the check above, the
    // knee has to lie between 0.3 and 0.55 m forward.
    EXPECT_LT(kneeLocal.z, 0.82f - 0.27f) << "the knees go through the seat ahead";
}

TEST_F(BusFitTest, TheDoorSwingsOutOverTheStepsOfTheBoardingPath) {
    eng::GameObject& bus = BuildBus();
    Frame();
    ASSERT_NE(door, nullptr);
    eng::Transform& panel = Part(bus, "Door");
    const auto* mesh = panel.gameObject().GetComponent<eng::MeshRenderer>()->drawnMesh();
    // The panel hangs from its own origin and reaches backwards from it, so the lowest z of its
    // mesh is the edge that travels furthest. Half the panel's height is used so that the point
    // lies on the door itself.
    const Vector3 farEdge{0.0f, mesh->bounds().center.y, mesh->bounds().min().z};  // the edge away from the hinge
    eng::AnimatorPoses poses;
    door->SetFloat("speed", 1.0f);
    // The last argument is the place in the clip, 0 for its start and 1 for its end. Jumping to
    // both ends avoids waiting for the door to move, but the poses must be updated after each Play
    // or the second reading would repeat the first.
    door->Play("Door", 0, 0.0f);
    poses.Update();
    const Vector3 closed = bus.transform().InverseTransformPoint(Drawn(poses, panel, farEdge));
    door->Play("Door", 0, 1.0f);
    poses.Update();
    const Vector3 open = bus.transform().InverseTransformPoint(Drawn(poses, panel, farEdge));
    // The door is on the left, the kerb's side in left-hand traffic: out is towards -x.
    EXPECT_EQ(BusModel::kDoorSide, -1.0f);
    EXPECT_NEAR(closed.x, -(BusModel::kWidth * 0.5f + 0.02f), 0.03f) << "the closed door is not flush with the side";
    // Out is towards negative x, so the free edge must end at least 0.8 m further negative than it
    // was when shut.
    EXPECT_LT(open.x, closed.x - 0.8f) << "the open door does not swing out";

    // The path: outside the door on the road, on the steps in the doorway, then on the floor inside.
    const Vector3 s0 = bus.transform().InverseTransformPoint(Part(bus, "Stair0").position());
    const Vector3 s1 = bus.transform().InverseTransformPoint(Part(bus, "Stair1").position());
    const Vector3 s2 = bus.transform().InverseTransformPoint(Part(bus, "Stair2").position());
    const float hingeZ = bus.transform().InverseTransformPoint(Part(bus, "DoorHinge").position()).z;
    // Sorted with min and max so that the doorway's span is right whichever end the hinge is on.
    const float doorBack = std::min(closed.z, hingeZ), doorFront = std::max(closed.z, hingeZ);
    EXPECT_LT(s0.x, -(BusModel::kWidth * 0.5f + 0.3f));
    // The step has to lie between the body's left side and the centreline; the two checks on its z
    // then keep it within the closed door's span.
    EXPECT_GT(s1.x, -BusModel::kWidth * 0.5f) << "the step is not inside the doorway";
    EXPECT_LT(s1.x, 0.0f);
    EXPECT_NEAR(s0.y, BusModel::kGroundY, 1e-4f);
    EXPECT_GT(s1.z, doorBack);
    EXPECT_LT(s1.z, doorFront);
    EXPECT_GT(s1.y, BusModel::kGroundY);
    EXPECT_LT(s1.y, BusModel::kFloorY);
    // The last point must be at least 0.3 m in from either side wall, so that a passenger
    // finishing the path stands clear inside.
    EXPECT_LT(std::fabs(s2.x), BusModel::kWidth * 0.5f - 0.3f);
    EXPECT_NEAR(s2.y, BusModel::kFloorY, 1e-4f);
    for (const auto& chair : Part(bus, "Interior").gameObject().GetComponent<game::IntereriorChair>()->chairs)
        EXPECT_GT(glm::distance(chair->transform().position(), Part(bus, "Stair2").position()), 0.45f)
            << "the top of the path stands on a seat";

    // The officer stands outside the driver's window.
    const Vector3 window = bus.transform().InverseTransformPoint(Part(bus, "DriverWindow").position());
    const Vector3 driver = bus.transform().InverseTransformPoint(Part(bus, "DriverSeat").position());
    EXPECT_GT(window.x, BusModel::kWidth * 0.5f + 0.3f) << "the officer is not at the driver's side, the right";
    EXPECT_NEAR(window.z, driver.z, 0.5f);
}

TEST_F(BusFitTest, TheCabinViewLooksOverTheWheelAndDashboardThroughTheWindscreen) {
    eng::GameObject& bus = BuildBus();
    Frame();
    // Gives a part's origin in bus space, where +x is the driver's side and +z is ahead.
    auto local = [&](const char* name) { return bus.transform().InverseTransformPoint(Part(bus, name).position()); };
    const Vector3 eye = local("CabinEye"), seat = local("DriverSeat"), wheel = local("SteeringWheel");
    // These bounds are in the mesh's own space yet are compared with bus-space points below. That
    // works only while the dashboard part sits unrotated at the bus's origin; moving its pivot
    // would mean converting the bounds first.
    const auto* dash = Part(bus, "Dashboard").gameObject().GetComponent<eng::MeshRenderer>()->drawnMesh();
    EXPECT_NEAR(eye.x, seat.x, 0.05f);
    EXPECT_GT(seat.x, 0.3f) << "the driver does not sit on the right";
    EXPECT_NEAR(wheel.x, seat.x, 0.05f);
    EXPECT_GT(eye.y, seat.y + 1.0f) << "the eye is not at a seated driver's height";
    EXPECT_GT(wheel.z, eye.z + 0.3f);
    EXPECT_LT(wheel.y, eye.y - 0.2f) << "the wheel blocks the view";
    // The dashboard may reach at most 0.2 m behind the wheel's centre; otherwise it would stand in
    // the driver's lap.
    EXPECT_GT(dash->bounds().min().z, wheel.z - 0.2f);
    EXPECT_LT(dash->bounds().max().y, eye.y - 0.3f) << "the dashboard blocks the windscreen";
    EXPECT_LT(dash->bounds().max().z, BusModel::kLength * 0.5f);
}

// Works on the authored model alone, with no engine or rig. For each body it walks the triangles
// of the parts directly under it and looks for three things: a windscreen pane across the eye's
// height, the lowest ceiling, and any wall beside the driver.
TEST(BusLiningTest, BothBodiesLetTheDriverSeeOutUnderTheirCeiling) {
    const auto& bus = BusModel::Get();
    const Vector3 eyePoint = bus.PositionOf(bus.Find("CabinEye"));
    const float eye = eyePoint.y;
    for (const char* body : {"BodySHD", "BodySDD"}) {
        bool seesOut = false, sideWallAtEye = false;
        // Starts far above any real height so that the first downward-facing triangle replaces it.
        float ceiling = 1e9f;
        for (const auto& p : bus.parts) {
            // The order matters: a root part has a negative parent, which must be ruled out before
            // it is used as an index. Only direct children of the body are examined, so parts
            // nested deeper would be skipped.
            if (!p.mesh || p.parent < 0 || bus.parts[size_t(p.parent)].name != body) continue;
            const auto& m = *p.mesh;
            // Written as t + 2 < size because the size is unsigned: size - 2 would wrap to a huge
            // number for an empty mesh.
            for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
                const auto& a = m.vertices[m.indices[t]];
                // A triangle is described by its extent on each axis and by the normal of its
                // first vertex, which stands for the whole face. This suits flat panels; smoothly
                // shaded ones could be misjudged.
                const float lo = std::min({a.position.y, m.vertices[m.indices[t + 1]].position.y, m.vertices[m.indices[t + 2]].position.y});
                const float hi = std::max({a.position.y, m.vertices[m.indices[t + 1]].position.y, m.vertices[m.indices[t + 2]].position.y});
                // A windscreen pane (glass facing forward) from below the bonnet line to above the eye.
                if (p.name == "Glass" && a.normal.z > 0.9f && lo < eye - 0.5f && hi > eye + 0.02f) seesOut = true;
                // Keeps the lowest point of all downward-facing lining, because that is what the
                // driver's head would meet first.
                if (p.name == "Lining" && a.normal.y < -0.9f) ceiling = std::min(ceiling, lo);  // faces down
                // The driver's own side window: no wall beside him at eye height.
                const float zLo = std::min({a.position.z, m.vertices[m.indices[t + 1]].position.z, m.vertices[m.indices[t + 2]].position.z});
                const float zHi = std::max({a.position.z, m.vertices[m.indices[t + 1]].position.z, m.vertices[m.indices[t + 2]].position.z});
                // Picks the wall on the driver's own side that faces inwards. With the eye at x =
                // 0.6, that wall's normal of -1 gives -0.6 and matches, while the opposite wall's
                // inward normal of +1 gives 0.6 and is ignored.
                const bool facesDriver = a.normal.x * eyePoint.x < 0.0f && std::fabs(a.normal.x) > 0.9f;
                // The face must cross eye height and overlap the stretch from 0.3 m behind the eye
                // to 1 m ahead of it. For an eye at z = 4, a face from 4.8 to 5.5 counts because
                // it starts before 5.
                if (p.name == "Lining" && facesDriver && lo < eye && hi > eye && zHi > eyePoint.z - 0.3f && zLo < eyePoint.z + 1.0f)
                    sideWallAtEye = true;
            }
        }
        EXPECT_TRUE(seesOut) << body << ": no windscreen pane spans the driver's eye";
        EXPECT_GT(ceiling, eye + 0.1f) << body << ": the driver's eye is in the ceiling";
        EXPECT_FALSE(sideWallAtEye) << body << ": the driver looks at a wall instead of out of his side window";
    }
}

TEST(BusLiningTest, TheLiningFacesIntoTheCabin) {
    // The cabin view sees the lining's front faces only: every one must face the middle of the bus.
    const auto& bus = BusModel::Get();
    int faces = 0;
    for (const auto& part : bus.parts) {
        if (part.name != "Lining") continue;
        const auto& m = *part.mesh;
        for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            const auto& v = m.vertices[m.indices[t]];
            // One point in mid-cabin, 0.9 m above the floor, serves as the inside. A right-hand
            // wall at x = 1.2 with normal -1 gives (-1) * (-1.2) = 1.2, which passes; with its
            // normal flipped the result is negative and it fails.
            const Vector3 centre{0.0f, BusModel::kFloorY + 0.9f, 0.0f};
            const Vector3 toCentre = centre - v.position;
            EXPECT_GT(glm::dot(v.normal, toCentre), 0.0f) << "a lining face at " << v.position.x << ", " << v.position.y
                                                           << ", " << v.position.z << " faces out of the cabin";
            ++faces;
        }
    }
    // The loop would pass without checking anything if no part were called "Lining", so a minimum
    // number of faces is required.
    EXPECT_GT(faces, 10);
}

TEST_F(BusFitTest, LampsAndGlowsAreNamedOnTheirSidesAndEnds) {
    eng::GameObject& bus = BuildBus();
    Frame();
    struct Lamp {
        const char* name;
        float side;  // -1 left, +1 right, 0 both
        float end;   // +1 front, -1 rear, 0 both
        bool startsLit;
    } lamps[] = {{"HeadlightL", -1, 1, true},   {"HeadlightR", 1, 1, true},       {"TaillightL", -1, -1, true},
                 {"TaillightR", 1, -1, true},   {"SeinKiri", -1, 0, false},       {"SeinKanan", 1, 0, false},
                 {"BinarSeinKiri", -1, 1, false}, {"BinarSeinKanan", 1, 1, false}, {"LightFlare1", -1, 1, false},
                 {"LightFlare2", 1, 1, false},  {"SpionL", -1, 1, true},          {"SpionR", 1, 1, true}};
    for (const Lamp& l : lamps) {
        eng::Transform& t = Part(bus, l.name);
        // Reads the object's own flag, so a lamp's starting state is judged apart from whether its
        // parents are active.
        EXPECT_EQ(t.gameObject().activeSelf(), l.startsLit) << l.name;
        const auto* r = t.gameObject().GetComponent<eng::MeshRenderer>();
        ASSERT_NE(r, nullptr) << l.name;
        const eng::Bounds& b = r->drawnMesh()->bounds();
        // Opposite corners of the mesh's box are carried into bus space. A mirrored or turned part
        // can swap which corner is lower, hence the min and max in the checks below.
        const Vector3 lo = bus.transform().InverseTransformPoint(t.TransformPoint(b.min()));
        const Vector3 hi = bus.transform().InverseTransformPoint(t.TransformPoint(b.max()));
        // Uses the corner nearest the centreline, so the whole lamp must lie on its side and not
        // just its middle. The end checks work the same way: if half the length were 6, a front
        // lamp would have to lie entirely beyond z = 5.5.
        if (l.side < 0) { EXPECT_LT(std::max(lo.x, hi.x), 0.0f) << l.name << " is not on the left"; }
        if (l.side > 0) { EXPECT_GT(std::min(lo.x, hi.x), 0.0f) << l.name << " is not on the right"; }
        if (l.end > 0) { EXPECT_GT(std::min(lo.z, hi.z), BusModel::kLength * 0.5f - 0.5f) << l.name << " is not at the front"; }
        if (l.end < 0) { EXPECT_LT(std::max(lo.z, hi.z), -BusModel::kLength * 0.5f + 0.5f) << l.name << " is not at the back"; }
    }
    eng::Transform& strobo = Part(bus, "Strobo");
    EXPECT_FALSE(strobo.gameObject().activeSelf()) << "no strobe is fitted until the garage sells one";
    // One child per listed position, so the two must be changed together.
    EXPECT_EQ(strobo.childCount(), int(BusModel::StrobePositions().size()));
    EXPECT_EQ(BusModel::StrobePositions().size() % 2, 0u);
    // Compares two truth values: with four positions, entries 0 and 1 must have negative x and
    // entries 2 and 3 must not. Code that splits the list in the middle gets left and right from
    // this order.
    for (size_t i = 0; i < BusModel::StrobePositions().size(); ++i)
        EXPECT_EQ(BusModel::StrobePositions()[i].x < 0.0f, i < BusModel::StrobePositions().size() / 2) << "left half first";
}

TEST_F(BusFitTest, TheBodySwitchDressesEitherTheStandardOrTheDoubleDeckerBody) {
    eng::GameObject& bus = BuildBus();
    Frame();
    eng::GameObject& shd = Part(bus, "BodySHD").gameObject();
    eng::GameObject& sdd = Part(bus, "BodySDD").gameObject();
    EXPECT_TRUE(shd.activeSelf());
    EXPECT_FALSE(sdd.activeSelf());
    shd.SetActive(false);  // what the bus state does when the double-decker is chosen
    // The test only ever toggles the standard body. The double-decker has to follow as its
    // opposite, and it is given a frame to do so.
    Frame();
    EXPECT_TRUE(sdd.activeSelf());
    shd.SetActive(true);
    Frame();
    EXPECT_FALSE(sdd.activeSelf());
}

// Texture coordinates of every vertex of a part's mesh.
std::vector<eng::Vector2> Uvs(const game::models::Model& m, const char* part) {
    // Several parts may share a name, as the glass of both bodies does, and their vertices are all
    // gathered into one list. An unknown name gives an empty list, over which a caller's loop
    // checks nothing.
    std::vector<eng::Vector2> uv;
    for (const auto& p : m.parts)
        if (p.name == part && p.mesh)
            for (const auto& v : p.mesh->vertices) uv.push_back(v.uv);
    return uv;
}

TEST(BusMaterialsTest, GarageOffsetsPickRimsLivenLampsAndTintTheGlass) {
    using game::models::ModelTextures;
    const auto& bus = BusModel::Get();
    // Rims: inside the atlas's first cell, so each offset shows one design only.
    const auto rims = Uvs(bus, "Velg");
    // Without this an absent rim part would pass, since the loop below would have no coordinates
    // to test.
    ASSERT_FALSE(rims.empty());
    for (const auto& uv : rims) {
        EXPECT_GE(uv.x, 0.0f);
        EXPECT_LE(uv.x, ModelTextures::kRimCell);
        EXPECT_GE(uv.y, 0.0f);
        EXPECT_LE(uv.y, ModelTextures::kRimCell);
    }
    EXPECT_EQ(ModelTextures::RimOffsets().size(), 4u);
    // Lamps: dark as mapped, lit once shifted by the lamp offset.
    const auto atlas = ModelTextures::LampAtlas();
    // The sum of three channels runs from 0 to 765, so the margin of 60 asked for below is an
    // average gain of 20 per channel.
    auto brightness = [](eng::Color32 c) { return int(c.r) + int(c.g) + int(c.b); };
    for (const char* lamp : {"HeadlightL", "TaillightR"})
        for (const auto& uv : Uvs(bus, lamp)) {
            // Unlit lamps must stay within the dark band at the bottom of the atlas, so that
            // adding the lit offset to v alone carries them into the lit part.
            EXPECT_LE(uv.y, ModelTextures::kLampDarkHeight);
            const eng::Color32 dark = atlas->Sample(uv);
            const eng::Color32 lit = atlas->Sample(uv + eng::Vector2(0.0f, ModelTextures::kLampLitOffset));
            EXPECT_GT(brightness(lit), brightness(dark) + 60) << lamp << " does not light up";
        }
    // Glass samples the livery's tint strip; paint stays below it.
    for (const auto& uv : Uvs(bus, "Glass")) EXPECT_GE(uv.y, ModelTextures::kLiveryGlassBottom);
    for (const auto& uv : Uvs(bus, "Shell")) EXPECT_LE(uv.y, ModelTextures::kLiveryBodyTop + 1e-4f);
    // Both samples share u = 0.5 and differ only in height: 0.6 falls on the bodywork and 0.93 in
    // the strip that the windows use.
    for (const auto& livery : ModelTextures::Liveries()) {
        const eng::Color32 paint = livery->Sample({0.5f, 0.6f});
        const eng::Color32 glass = livery->Sample({0.5f, 0.93f});
        EXPECT_NE(paint, glass) << livery->name << " does not tint its windows";
    }
}

// Has no ground, because these tests look at references and active flags and not at how the bus
// stands. Each test builds its own rig.
class BusWiringTest : public test::EngineTest {};

TEST_F(BusWiringTest, TheBusStateGetsTheGarageItemsAndPath) {
    eng::CarController& rig = eng::BusRig::Build("Bus", {0.0f, 0.0f, 0.0f});
    game::models::BusAssembly::Assemble(rig.gameObject());
    // The component must exist before Wire can fill in its references, so the order is assemble,
    // add, wire.
    auto& state = rig.gameObject().AddComponent<game::BusElementAssistant>();
    game::models::BusAssembly::Wire(state, rig.gameObject());
    // Fatal because the path checks index all three points. They form a chain linked both ways,
    // with no next point at the top and no previous one at the bottom.
    ASSERT_EQ(state.stair.size(), 3u);
    // Up from outside the door along the next points, down from the top along the previous ones.
    EXPECT_EQ(state.stair[0]->NextOnPath(), state.stair[1].get());
    EXPECT_EQ(state.stair[1]->NextOnPath(), state.stair[2].get());
    EXPECT_TRUE(state.stair[2]->nextTargets.empty());
    EXPECT_EQ(state.stair[2]->Prev(), state.stair[1].get());
    EXPECT_EQ(state.stair[1]->Prev(), state.stair[0].get());
    EXPECT_TRUE(state.stair[0]->previousTarget.empty());
    EXPECT_TRUE(state.driverSeat);
    EXPECT_TRUE(state.bodySHD);
    EXPECT_TRUE(state.doorAnim);
    EXPECT_EQ(state.livery.size(), size_t(game::models::ModelTextures::kLiveryCount));
    EXPECT_EQ(state.velgOffset.size(), 4u);
    EXPECT_EQ(state.bumperFront.size(), size_t(BusModel::kFrontBumpers));
    // Fatal because the next line goes through it; the bus is expected to start with the first
    // bumper of the list fitted.
    ASSERT_TRUE(state.frontBumperMeshFilter);
    EXPECT_EQ(state.frontBumperMeshFilter->sharedMesh, BusModel::FrontBumpers().front());
    // The state must be handed the very materials the model is drawn with; garage changes made to
    // any others would not show on the bus.
    EXPECT_EQ(state.liveryMaterial, BusModel::SharedMaterials().livery);
    EXPECT_EQ(state.kacaMaterial, BusModel::SharedMaterials().kaca);
    EXPECT_EQ(state.velgMaterial, BusModel::SharedMaterials().velg);
}

TEST_F(BusWiringTest, TheSavedBodyShowsFromTheFirstFrame) {
    // The bus state is enabled before it is wired, so the wiring must dress the body itself.
    for (bool sdd : {true, false}) {
        // Saved before the rig is built, because the wiring takes its choice of body from it. The
        // standard body comes last, so the double-decker setting isn't what the test leaves
        // behind.
        game::EasySaveManager::SetIsSDD(sdd);
        // Both buses exist together by the second round, so they are built 20 m apart to keep
        // their colliders from touching.
        eng::CarController& rig = eng::BusRig::Build(sdd ? "Decker" : "Standard", {sdd ? 20.0f : 0.0f, 0.0f, 0.0f});
        game::models::BusAssembly::Assemble(rig.gameObject());
        auto& state = rig.gameObject().AddComponent<game::BusElementAssistant>();
        game::models::BusAssembly::Wire(state, rig.gameObject());
        // A single frame is all that is allowed; a body that appeared later would be seen as a
        // flicker when the scene opens.
        Frame();
        EXPECT_EQ(rig.transform().Find("BodySHD")->gameObject().activeSelf(), !sdd) << (sdd ? "double-decker" : "standard");
        EXPECT_EQ(rig.transform().Find("BodySDD")->gameObject().activeSelf(), sdd) << (sdd ? "double-decker" : "standard");
    }
}

}  // namespace
