// The mesh kit's solids are closed and face outwards, and the checks that say
// so catch a missing or a flipped face.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

#include "world/models/MeshKit.h"

namespace {

using eng::Vector2;
using eng::Vector3;
using game::models::MeshKit;

constexpr float kPi = 3.14159265f;

TEST(MeshKitTest, SolidsAreClosedFaceOutwardsAndHoldTheirVolume) {
    // An L shape with an area of 3: a 2 x 2 square less a 1 x 1 corner. Extruded over a length of
    // 1 it holds 3, over a length of 2 it holds 6.
    const Vector2 ell[] = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};  // concave, counter-clockwise
    struct Case {
        const char* name;
        std::function<void(MeshKit&)> build;
        // Exact volumes by formula. The frustum has a base of 2 x 2 = 4, a top of 1 x 1 = 1 and a
        // height of 1, so it holds (4 + 1 + sqrt(4 * 1)) / 3 = 7/3.
        float volume;
        // A fraction of the volume, not an absolute amount. Round shapes need more room because
        // flat facets cut inside the true curve: a 64-sided cylinder comes out about 0.16% short.
        float tolerance;
    } cases[] = {
        {"box", [](MeshKit& k) { k.Box({1, 2, 3}, {2, 3, 4}); }, 24.0f, 1e-3f},
        {"frustum", [](MeshKit& k) { k.Frustum({0, 0, 0}, {2, 1, 2}, {0.5f, 0.5f}); }, (4.0f + 1.0f + 2.0f) / 3.0f, 1e-3f},
        {"concave prism along x", [&](MeshKit& k) { k.ExtrudeX(ell, -0.5f, 0.5f); }, 3.0f, 1e-3f},
        {"concave prism along y", [&](MeshKit& k) { k.ExtrudeY(ell, 0.0f, 2.0f); }, 6.0f, 1e-3f},
        {"cylinder", [](MeshKit& k) { k.Cylinder({0, 0, 0}, {0, 0, 2}, 1.0f, 64); }, 2.0f * kPi, 0.02f},
        {"slanted cylinder", [](MeshKit& k) { k.Cylinder({1, 1, 1}, {2, 3, 1.5f}, 0.3f, 64); },
         kPi * 0.09f * std::sqrt(1.0f + 4.0f + 0.25f), 0.01f},
        {"cone to a point", [](MeshKit& k) { k.Cone({0, 0, 0}, {0, 3, 0}, 1.0f, 0.0f, 64); }, kPi, 0.02f},
        {"ball", [](MeshKit& k) { k.Ball({0, 1, 0}, {1, 1, 1}, 3); }, 4.0f / 3.0f * kPi, 0.1f},
        {"placed and turned box", [](MeshKit& k) { k.Place({3, 0, 1}, {20, 45, 10}).Box({0, 0, 0}, {1, 2, 3}); }, 6.0f, 1e-3f},
        {"mirrored box", [](MeshKit& k) {
             // Scaling x by -1 reverses the winding of every triangle, so the kit has to turn them
             // back for the box to face outwards with a volume of +1.
             k.SetPlacement(glm::scale(eng::Matrix4(1.0f), Vector3(-1, 1, 1)));
             k.Box({1, 0, 0}, {1, 1, 1});
         }, 1.0f, 1e-3f},
        {"touching boxes", [](MeshKit& k) {
             // The second box is shifted by exactly one width, so a wall of each lies in the same
             // plane. The pair must still count as closed and hold 1 + 1 = 2.
             k.Box({0, 0, 0}, {1, 1, 1});
             k.Box({1, 0, 0}, {1, 1, 1});
         }, 2.0f, 1e-3f},
    };
    for (const Case& c : cases) {
        // A new kit for each case, so neither geometry nor a placement set by one shape leaks into
        // the next.
        MeshKit kit;
        c.build(kit);
        const auto mesh = kit.Build(c.name);
        EXPECT_TRUE(mesh->Validate()) << c.name;
        EXPECT_TRUE(MeshKit::IsClosed(*mesh)) << c.name;
        EXPECT_TRUE(MeshKit::FacesOutward(*mesh)) << c.name;
        // The volume is signed, so a solid wound inside out would come out negative and fail here
        // as well.
        EXPECT_NEAR(MeshKit::SignedVolume(*mesh), c.volume, c.volume * c.tolerance) << c.name;
    }
}

TEST(MeshKitTest, TheChecksCatchAMissingOrFlippedFace) {
    MeshKit kit;
    kit.Box({0, 0, 0}, {1, 1, 1});
    const auto good = kit.Build("box");
    // The cases below prove something only if the undamaged box passes first.
    ASSERT_TRUE(MeshKit::IsClosed(*good));

    auto open = good->Clone();
    open->indices.resize(open->indices.size() - 6);  // one side left off
    EXPECT_FALSE(MeshKit::IsClosed(*open));

    auto flipped = good->Clone();
    std::swap(flipped->indices[1], flipped->indices[2]);  // one triangle wound the wrong way
    // Together with the line above, this reverses the first two triangles. No face is missing, yet
    // IsClosed() must fail, because neighbouring triangles have to run along a shared edge in
    // opposite directions.
    std::swap(flipped->indices[4], flipped->indices[5]);
    EXPECT_FALSE(MeshKit::IsClosed(*flipped));
    EXPECT_FALSE(MeshKit::FacesOutward(*flipped));

    auto inside = good->Clone();
    // Swapping two corners of every triangle reverses the whole box. Shared edges still run in
    // opposite directions, so it stays closed, and only FacesOutward() can tell the difference.
    for (size_t t = 0; t + 2 < inside->indices.size(); t += 3) std::swap(inside->indices[t + 1], inside->indices[t + 2]);
    EXPECT_TRUE(MeshKit::IsClosed(*inside));
    EXPECT_FALSE(MeshKit::FacesOutward(*inside)) << "a box turned inside out must not pass";
}

TEST(MeshKitTest, FacesAreFlatShadedWithTheirOwnVertices) {
    MeshKit kit;
    kit.SetColor({0.2f, 0.4f, 0.6f});
    kit.Cylinder({0, 0, 0}, {0, 1, 0}, 0.5f, 8);
    const auto mesh = kit.Build("cylinder");
    // Equal counts mean that no vertex is shared between triangles, which lets each face keep its
    // own normal instead of a smoothed one.
    ASSERT_EQ(mesh->vertices.size(), mesh->indices.size());
    for (size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
        const auto& a = mesh->vertices[mesh->indices[t]];
        EXPECT_EQ(a.normal, mesh->vertices[mesh->indices[t + 1]].normal);
        EXPECT_EQ(a.normal, mesh->vertices[mesh->indices[t + 2]].normal);
        // The three channels were given different values, so blue reading 0.6 also shows that they
        // weren't swapped.
        EXPECT_FLOAT_EQ(a.color.b, 0.6f);
    }
}

TEST(MeshKitTest, EarClippingCoversAConcaveOutlineInEitherWinding) {
    const Vector2 comb[] = {{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}, {3, 1}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    constexpr float kArea = 10.0f - 2.0f;  // two square notches out of a 5 x 2 bar
    for (bool reversed : {false, true}) {
        std::vector<Vector2> outline(std::begin(comb), std::end(comb));
        // The outline is listed counter-clockwise, so reversing it gives the clockwise case with
        // the same shape and area.
        if (reversed) std::reverse(outline.begin(), outline.end());
        const auto tris = MeshKit::Triangulate(outline);
        // A simple outline of n corners splits into n - 2 triangles: 12 corners give 10 triangles,
        // or 30 indices. The loop below relies on this count when it reads three at a time.
        ASSERT_EQ(tris.size(), (outline.size() - 2) * 3);
        float area = 0.0f;
        for (size_t t = 0; t < tris.size(); t += 3) {
            const Vector2 a = outline[tris[t]], b = outline[tris[t + 1]], c = outline[tris[t + 2]];
            // Half the cross product of two edges: positive for a counter-clockwise triangle,
            // negative for a clockwise one.
            const float signedArea = 0.5f * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
            EXPECT_EQ(signedArea > 0.0f, !reversed) << "triangles keep the outline's winding";
            area += std::fabs(signedArea);
        }
        // Absolute areas are summed, so a triangle that overlaps another or fills a notch pushes
        // the total above 8, and a gap leaves it below.
        EXPECT_NEAR(area, kArea, 1e-4f);
    }
}

}  // namespace
