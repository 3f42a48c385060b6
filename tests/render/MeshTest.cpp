/*
 * Checks mesh geometry: the built-in shapes, triangles added by code, cloning, and the handling of
 * bad indices. One parameterised test runs over a table of shapes and compares each with its
 * expected size and face direction; the remaining tests build small meshes by hand. Winding
 * carries the most weight, because the order of a triangle's corners decides which side counts as
 * its front.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/Mesh.h"
#include "support/EngineFixture.h"

namespace {

using eng::Mesh;
using eng::Vector3;

// One row of the shape table. The mesh is built by a callback, so it is created inside the running
// test and not while the table is set up.
struct Primitive {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    Vector3 size;     // expected bounds size
    bool closed;      // faces must point away from the centre
    Vector3 facing;   // for open shapes: the normal of every face
};

class MeshPrimitives : public ::testing::TestWithParam<Primitive> {};

// Every primitive: valid indices, bounds of the asked size, and front faces
// (clockwise in our left-handed frame) whose winding agrees with the stored normals.
TEST_P(MeshPrimitives, BoundsAndWindingFaceOutwards) {
    const Primitive& p = GetParam();
    auto m = p.make();
    ASSERT_TRUE(m);
    ASSERT_TRUE(m->Validate());
    ASSERT_GT(m->triangleCount(), 0);
    EXPECT_NEAR(m->bounds().size().x, p.size.x, 1e-4f);
    EXPECT_NEAR(m->bounds().size().y, p.size.y, 1e-4f);
    EXPECT_NEAR(m->bounds().size().z, p.size.z, 1e-4f);
    Vector3 centre = m->bounds().center;
    for (size_t i = 0; i < m->indices.size(); i += 3) {
        const auto& a = m->vertices[m->indices[i]];
        const auto& b = m->vertices[m->indices[i + 1]];
        const auto& c = m->vertices[m->indices[i + 2]];
        // With clockwise corners in a left-handed frame this cross product points out of the front
        // face. Its length is twice the triangle's area, so a collapsed triangle gives nearly zero
        // and has no direction to test.
        Vector3 n = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(n) < 1e-5f) continue;  // sphere poles
        Vector3 mid = (a.position + b.position + c.position) / 3.0f;
        // In a closed convex shape centred on its bounds, the line from the centre to a face's
        // middle leads outwards. A flat shape has its centre in its own plane, where that vector
        // says nothing about the side, so the table supplies the direction.
        Vector3 out = p.closed ? mid - centre : p.facing;
        EXPECT_GT(glm::dot(n, out), 0.0f) << p.name << " triangle " << i / 3;
        EXPECT_GT(glm::dot(n, a.normal + b.normal + c.normal), 0.0f) << p.name << " triangle " << i / 3;
    }
}

// Unequal sizes make swapped axes show up: a cylinder of radius 0.5 and height 2 must measure 1 by
// 2 by 1. The last argument turns each row's name into the test's suffix, so names must be unique
// and use only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    All, MeshPrimitives,
    ::testing::Values(Primitive{"box", [] { return Mesh::Box({2, 3, 4}); }, {2, 3, 4}, true, {}},
                      Primitive{"cylinder", [] { return Mesh::Cylinder(0.5f, 2.0f, 12); }, {1, 2, 1}, true, {}},
                      Primitive{"sphere", [] { return Mesh::Sphere(1.0f, 16, 8); }, {2, 2, 2}, true, {}},
                      Primitive{"plane", [] { return Mesh::Plane(10, 6, 3); }, {10, 0, 6}, false, {0, 1, 0}},
                      Primitive{"quad", [] { return Mesh::Quad(2, 1); }, {2, 1, 0}, false, {0, 0, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshTest, BuiltInCodeRecomputesNormalsBoundsAndVersion) {
    auto m = Mesh::Create("tri");
    uint32_t v0 = m->version();
    eng::Vertex a, b, c;
    a.position = {0, 0, 0};
    b.position = {0, 1, 0};
    c.position = {1, 1, 0};
    m->AddTriangle(a, b, c);
    // Here b-a is (0,1,0) and c-a is (1,1,0); their cross product is (0,0,-1), the normal expected
    // below.
    m->RecalculateNormals();
    m->MarkChanged();
    EXPECT_GT(m->version(), v0);
    // Clockwise seen from -z: the face looks toward -z.
    EXPECT_NEAR(m->vertices[0].normal.z, -1.0f, 1e-5f);
    EXPECT_EQ(m->bounds().max(), Vector3(1, 1, 0));
}

TEST(MeshTest, CloneIsIndependent) {
    auto m = Mesh::Box();
    auto copy = m->Clone();
    copy->vertices[0].position = {9, 9, 9};
    copy->MarkChanged();
    EXPECT_NE(m->vertices[0].position, copy->vertices[0].position);
    EXPECT_NEAR(m->bounds().size().x, 1.0f, 1e-5f);
}

TEST(MeshTest, BadIndicesAreReportedNotUsed) {
    eng::LogCapture log;
    auto m = Mesh::Create("broken");
    m->vertices.resize(2);
    // Index 5 is past the two vertices, so the mesh must be refused and the normals left
    // uncomputed.
    m->indices = {0, 1, 5};
    EXPECT_FALSE(m->Validate());
    m->RecalculateNormals();  // must not read past the vertices
    EXPECT_TRUE(log.Contains("mesh broken: index past the vertices"));
    // Both indices are in range now, but two of them do not make a whole triangle.
    m->indices = {0, 1};
    EXPECT_FALSE(m->Validate());
}

}  // namespace
