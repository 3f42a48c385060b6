// Every model and variant builds, its solid parts are closed and face
// outwards, and it stays inside its triangle budget (the counts are printed
// so they can be quoted).
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"
#include "world/models/BusModel.h"
#include "world/models/MeshKit.h"
#include "world/models/ModelCatalog.h"
#include "world/models/PersonModel.h"
#include "world/models/TrafficModels.h"

namespace {

using game::models::CatalogEntry;
using game::models::MeshKit;
using game::models::ModelGroup;

// Parts that are surfaces laid on a solid (glass, printed faces, the cabin's lining), not solids themselves.
const std::set<std::string> kSurfaces = {"Glass",  "Pillars", "Lining",  "Doorway", "DoorGlass", "Destination",
                                         "SignFace", "Face",  "Poster", "Board"};

// The size check comes first because the loop below would pass on an empty or badly shortened
// catalogue without testing a thing. Failures inside the loop mostly use EXPECT, so one run
// reports every bad part rather than stopping at the first.
TEST(CatalogTest, EveryModelAndVariantBuildsWithClosedOutwardSolids) {
    const auto& all = game::models::ModelCatalog::All();
    ASSERT_GT(all.size(), 40u);
    std::set<std::string> names;
    for (const CatalogEntry& e : all) {
        // insert() returns false in second when the name is already in the set, which is how a
        // duplicate shows up.
        EXPECT_TRUE(names.insert(e.name).second) << "two entries named " << e.name;
        // This one has to be an ASSERT, since the lines after it dereference the model.
        ASSERT_NE(e.model, nullptr) << e.name;
        EXPECT_GT(e.model->triangleCount(), 0) << e.name;
        for (const auto& part : e.model->parts) {
            // The size is cast to a signed type so that a negative parent, which marks a root,
            // compares as smaller and passes. An unsigned comparison would turn -1 into a huge
            // index and fail every root.
            EXPECT_LT(part.parent, int32_t(e.model->parts.size())) << e.name << "/" << part.name;
            if (!part.mesh) continue;
            EXPECT_TRUE(part.material) << e.name << "/" << part.name << " has no material";
            EXPECT_TRUE(part.mesh->Validate()) << e.name << "/" << part.name;
            EXPECT_GT(part.mesh->triangleCount(), 0) << e.name << "/" << part.name;
            // Surfaces have open edges by nature, so they leave the loop here, after the material,
            // validity and triangle checks that still apply to them. The exemption goes by part
            // name alone, in whichever model the name occurs.
            if (kSurfaces.count(part.name)) continue;
            EXPECT_TRUE(MeshKit::IsClosed(*part.mesh)) << e.name << "/" << part.name << " has holes";
            EXPECT_TRUE(MeshKit::FacesOutward(*part.mesh)) << e.name << "/" << part.name << " faces inwards";
        }
    }
}

TEST(CatalogTest, EveryBumperVariantIsAClosedSolidAtItsEndOfTheBus) {
    using game::models::BusModel;
    ASSERT_EQ(BusModel::FrontBumpers().size(), size_t(BusModel::kFrontBumpers));
    ASSERT_EQ(BusModel::RearBumpers().size(), size_t(BusModel::kRearBumpers));
    for (const auto& front : BusModel::FrontBumpers()) {
        EXPECT_TRUE(MeshKit::IsClosed(*front));
        EXPECT_TRUE(MeshKit::FacesOutward(*front));
        // The nose lies at half the bus length along +z. The rearmost point of a front bumper may
        // reach at most 0.05 behind that plane; the rear bumpers are held to the mirrored limit at
        // -z, using their foremost point.
        EXPECT_GT(front->bounds().min().z, BusModel::kLength * 0.5f - 0.05f) << "a front bumper sinks into the nose";
    }
    for (const auto& rear : BusModel::RearBumpers()) {
        EXPECT_TRUE(MeshKit::IsClosed(*rear));
        EXPECT_LT(rear->bounds().max().z, -BusModel::kLength * 0.5f + 0.05f);
    }
}

TEST(CatalogTest, ModelsStayInsideTheirTriangleBudgets) {
    constexpr int kBus = 5000, kCar = 1500, kPerson = 800;
    for (const CatalogEntry& e : game::models::ModelCatalog::All()) {
        const int n = e.model->triangleCount();
        std::printf("%-26s %5d triangles\n", e.name.c_str(), n);
        // Whatever is neither traffic nor a person falls through to the bus budget. The limit
        // itself is excluded: a car of 1499 triangles passes and one of 1500 fails.
        const int budget = e.group == ModelGroup::Traffic ? kCar : e.group == ModelGroup::People ? kPerson : kBus;
        EXPECT_LT(n, budget) << e.name;
    }
    // The double-decker body is hidden in the model; count the bus wearing it instead.
    auto& bus = game::models::BusModel::Get();
    int sdd = 0;
    for (size_t i = 0; i < bus.parts.size(); ++i) {
        // A part without a mesh starts out false, which skips the walk below and keeps the sum
        // from dereferencing a null mesh.
        bool shownAsDecker = bus.parts[i].mesh != nullptr;
        // Climbs from the part through its parents to the root, because a part is drawn only if
        // nothing above it is hidden. BodySDD counts as shown and BodySHD as hidden whatever their
        // active flags say; every other link must be active. An active mesh under BodySHD
        // therefore passes at its own step, fails at its parent and is left out of the sum.
        for (int32_t j = int32_t(i); j >= 0 && shownAsDecker; j = bus.parts[size_t(j)].parent) {
            const auto& p = bus.parts[size_t(j)];
            shownAsDecker = p.name == "BodySDD" || (p.name != "BodySHD" && p.active);
        }
        if (shownAsDecker) sdd += bus.parts[i].mesh->triangleCount();
    }
    std::printf("%-26s %5d triangles\n", "Intercity bus (SDD)", sdd);
    EXPECT_LT(sdd, kBus);
}

// Instantiate() creates live game objects, so this test runs on the engine fixture, while the
// plain tests here only read model data.
class CatalogSceneTest : public test::EngineTest {};

TEST_F(CatalogSceneTest, CopiesOfAModelShareItsMeshesAndMaterials) {
    const auto& model = game::models::TrafficModels::Get(game::models::TrafficKind::Taxi, 1);
    eng::GameObject& a = model.Instantiate("TaxiA");
    eng::GameObject& b = model.Instantiate("TaxiB");
    Frame();
    for (const char* part : {"Body", "Glass", "TyreRL"}) {
        auto* ra = a.transform().Find(part)->gameObject().GetComponent<eng::MeshRenderer>();
        auto* rb = b.transform().Find(part)->gameObject().GetComponent<eng::MeshRenderer>();
        ASSERT_TRUE(ra && rb) << part;
        EXPECT_EQ(ra->drawnMesh(), rb->drawnMesh()) << part;
        EXPECT_EQ(ra->sharedMaterial(), rb->sharedMaterial()) << part;
    }
    // Compares addresses: a second Get() for the same kind and variant must return the very object
    // that was fetched at the start.
    EXPECT_EQ(&game::models::TrafficModels::Get(game::models::TrafficKind::Taxi, 1), &model) << "built once";
}

TEST(CatalogTest, TrafficWheelsStandOnTheRoadUnderTheirArches) {
    using game::models::TrafficModels;
    for (auto kind : game::models::kTrafficKinds)
        for (int v = 0; v < TrafficModels::Variants(kind); ++v) {
            const auto& m = TrafficModels::Get(kind, v);
            const auto shape = TrafficModels::Shape(kind, v);
            for (const char* wheel : {"TyreFL", "TyreFR", "TyreRL", "TyreRR"}) {
                // Find() gives a negative index for a name it doesn't know, so the ASSERT must
                // come before the cast to size_t below.
                const int32_t i = m.Find(wheel);
                ASSERT_GE(i, 0) << TrafficModels::Name(kind) << " has no " << wheel;
                const auto& tyre = m.parts[size_t(i)];
                // The part's height minus half the tyre's height is the lowest point of the tyre,
                // and the road is y = 0. A tyre with a half height of 0.30 must have its centre
                // between 0.29 and 0.31.
                EXPECT_NEAR(m.PositionOf(i).y - tyre.mesh->bounds().extents.y, 0.0f, 0.01f)
                    << TrafficModels::Name(kind) << " " << wheel << " floats or sinks";
                // fabs lets one test serve the left and right wheels. For a body 1.8 wide, the
                // tyre's outer side must stay below 0.9 + 0.05 = 0.95 from the centre line.
                EXPECT_LT(std::fabs(m.PositionOf(i).x) + tyre.mesh->bounds().extents.x, shape.width * 0.5f + 0.05f)
                    << TrafficModels::Name(kind) << " " << wheel << " sticks out of the body";
            }
        }
}

}  // namespace
