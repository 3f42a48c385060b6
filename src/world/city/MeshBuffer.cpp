/*
 * Collects triangles into two kinds of buffer: one with colours and normals for drawing, one bare
 * for colliders. The mesh shapes all end in Triangle or Quad, which give each face one normal and
 * append its vertices at the current end of the list. Polygons pass through a triangulator in the
 * ground plane, and boxes through the shared corner and face helpers. Take hands the finished
 * arrays to a mesh and empties the buffer, so Hash and the counts have to be read before it.
 */
#include "world/city/MeshBuffer.h"

#include <cstring>

#include "world/models/MeshKit.h"

namespace game::city {

using eng::Vector3;

namespace {

// Corners of a box in `placement`, bit 0 = +x, bit 1 = +y, bit 2 = +z.
void BoxCorners(const eng::Matrix4& placement, const Vector3& centre, const Vector3& size, Vector3 (&out)[8]) {
    // Corner 5 is binary 101, so it lies at +x, -y, +z; the indices in kBoxFaces depend on this
    // numbering.
    for (int i = 0; i < 8; ++i) {
        const Vector3 local = centre + Vector3((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f,
                                               (i & 4) ? 0.5f : -0.5f) * size;
        out[i] = Vector3(placement * eng::Vector4(local, 1.0f));
    }
}

// Faces of a box as corner indices in cyclic order: -x, +x, -z, +z, +y, -y.
constexpr int kBoxFaces[6][4] = {{0, 2, 6, 4}, {5, 7, 3, 1}, {1, 3, 2, 0}, {4, 6, 7, 5}, {2, 3, 7, 6}, {0, 4, 5, 1}};

// The face's corners ordered so that it faces away from the box's middle.
void OutwardFace(const Vector3 (&c)[8], int face, Vector3 (&out)[4]) {
    // The winding is tested, not taken from the table. Face 0 of an unplaced unit box starts 0, 2,
    // 6, whose cross product points to +x while the face lies at -x, so it is returned backwards
    // as 4, 6, 2, 0. Testing the placed corners also covers a frame that mirrors the box.
    const int* f = kBoxFaces[face];
    Vector3 middle(0.0f);
    for (const Vector3& p : c) middle += p * 0.125f;
    const Vector3 centre = (c[f[0]] + c[f[1]] + c[f[2]] + c[f[3]]) * 0.25f;
    const bool outward = glm::dot(glm::cross(c[f[1]] - c[f[0]], c[f[2]] - c[f[0]]), centre - middle) >= 0.0f;
    for (int i = 0; i < 4; ++i) out[i] = c[f[outward ? i : 3 - i]];
}

// Drops the height but keeps the order, so indices from the triangulator also address the original
// points.
std::vector<eng::Vector2> Flat(std::span<const Vector3> points) {
    std::vector<eng::Vector2> flat;
    flat.reserve(points.size());
    for (const Vector3& p : points) flat.emplace_back(p.x, p.z);
    return flat;
}

// With a at the origin, b at z = 1 and c at x = 1 the cross product is (0, 1, 0), which is up. A
// vertical triangle gives 0 and keeps the order it came in.
bool FacesUp(const Vector3& a, const Vector3& b, const Vector3& c) { return glm::cross(b - a, c - a).y >= 0.0f; }

}  // namespace

void MeshBuffer::Push(const Vector3& p, const Vector3& normal, const eng::Color& color) {
    eng::Vertex v;
    v.position = p;
    v.normal = normal;
    v.color = color;
    vertices_.push_back(v);
}

void MeshBuffer::Triangle(const Vector3& a, const Vector3& b, const Vector3& c, const eng::Color& color) {
    // The normal is tested before anything is pushed, so a dropped triangle leaves no stray
    // vertices behind.
    const Vector3 n = eng::Normalized(glm::cross(b - a, c - a));
    if (n == Vector3(0.0f)) return;  // a sliver draws nothing
    const auto base = uint32_t(vertices_.size());
    Push(a, n, color);
    Push(b, n, color);
    Push(c, n, color);
    for (uint32_t i : {0u, 1u, 2u}) indices_.push_back(base + i);
}

void MeshBuffer::Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const eng::Color& color) {
    Vector3 n = eng::Normalized(glm::cross(b - a, c - a));
    // When a, b and c lie on one line, as when a equals b, the other half a-c-d supplies the
    // normal. The quad is dropped only if neither half has an area.
    if (n == Vector3(0.0f)) n = eng::Normalized(glm::cross(c - a, d - a));
    if (n == Vector3(0.0f)) return;
    const auto base = uint32_t(vertices_.size());
    Push(a, n, color);
    Push(b, n, color);
    Push(c, n, color);
    Push(d, n, color);
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
}

void MeshBuffer::QuadFacing(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                            const Vector3& towards, const eng::Color& color) {
    // The first three corners decide for the whole quad. Reversing the order also moves the split
    // from diagonal a-c to b-d, which matters only when the corners are not in one plane.
    if (glm::dot(glm::cross(b - a, c - a), towards) >= 0.0f)
        Quad(a, b, c, d, color);
    else
        Quad(d, c, b, a, color);
}

void MeshBuffer::TriangleFacing(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& towards,
                                const eng::Color& color) {
    if (glm::dot(glm::cross(b - a, c - a), towards) >= 0.0f)
        Triangle(a, b, c, color);
    else
        Triangle(a, c, b, color);
}

void MeshBuffer::UpTriangle(Vector3 a, Vector3 b, Vector3 c, const eng::Color& color) {
    if (!FacesUp(a, b, c)) std::swap(b, c);
    Triangle(a, b, c, color);
}

void MeshBuffer::UpPolygon(std::span<const Vector3> points, const eng::Color& color) {
    if (points.size() < 3) return;
    const std::vector<eng::Vector2> flat = Flat(points);
    // Heights are ignored while triangulating and come back through the indices, so a sloping
    // outline stays sloping. UpTriangle turns each result, so the triangulator's winding does not
    // matter here.
    const std::vector<uint32_t> tris = models::MeshKit::Triangulate(flat);
    for (size_t i = 0; i + 2 < tris.size(); i += 3) UpTriangle(points[tris[i]], points[tris[i + 1]], points[tris[i + 2]], color);
}

// The heights of a and b are ignored in favour of bottomY and topY. With a at the origin and b
// along +x the normal comes out as +z; swapping a and b turns the wall round. Equal heights or
// equal ends leave two slivers, which Triangle drops.
void MeshBuffer::Wall(const Vector3& a, const Vector3& b, float bottomY, float topY, const eng::Color& color) {
    const Vector3 ab(a.x, bottomY, a.z), at(a.x, topY, a.z), bb(b.x, bottomY, b.z), bt(b.x, topY, b.z);
    Triangle(ab, bt, at, color);
    Triangle(ab, bb, bt, color);
}

void MeshBuffer::Box(const eng::Matrix4& placement, const Vector3& centre, const Vector3& size, const eng::Color& color) {
    Vector3 c[8];
    BoxCorners(placement, centre, size, c);
    for (int face = 0; face < 6; ++face) {
        Vector3 q[4];
        OutwardFace(c, face, q);
        Quad(q[0], q[1], q[2], q[3], color);
    }
}

// The normal is worked out from the moved corners, so the source mesh's own normals are not read
// and a stretching placement still shades correctly. The first corner's colour fills the whole
// face.
void MeshBuffer::Append(const eng::Mesh& mesh, const eng::Matrix4& placement) {
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const eng::Vertex& a = mesh.vertices[mesh.indices[i]];
        Triangle(Vector3(placement * eng::Vector4(a.position, 1.0f)),
                 Vector3(placement * eng::Vector4(mesh.vertices[mesh.indices[i + 1]].position, 1.0f)),
                 Vector3(placement * eng::Vector4(mesh.vertices[mesh.indices[i + 2]].position, 1.0f)), a.color);
    }
}

std::shared_ptr<eng::Mesh> MeshBuffer::Take(std::string name) {
    auto mesh = eng::Mesh::Create(std::move(name));
    // Trimmed to size: a city's meshes stay for the whole drive.
    vertices_.shrink_to_fit();
    indices_.shrink_to_fit();
    // A move hands over the storage with its spare capacity, which is why the trimming comes
    // first.
    mesh->vertices = std::move(vertices_);
    mesh->indices = std::move(indices_);
    // A moved-from vector has no promised content, so both are reset before the buffer can be
    // filled again from index 0.
    vertices_ = {};
    indices_ = {};
    mesh->MarkChanged();
    return mesh;
}

uint64_t MeshBuffer::Hash() const {
    // Word by word over the positions and colours: quick enough for every chunk of a city.
    uint64_t h = 1469598103934665603ull;
    // Works on the bit pattern, so even a last-bit difference in a coordinate counts, and 0.0
    // differs from -0.0.
    auto mix = [&h](float f) {
        uint32_t word;
        std::memcpy(&word, &f, sizeof word);
        h = (h ^ word) * 1099511628211ull;
    };
    for (const eng::Vertex& v : vertices_) {
        mix(v.position.x);
        mix(v.position.y);
        mix(v.position.z);
        mix(v.color.r + 2.0f * v.color.g + 4.0f * v.color.b);
    }
    // Indices are mixed in as well, so another winding or split over the same vertices alters the
    // result.
    for (uint32_t i : indices_) h = (h ^ i) * 1099511628211ull;
    return h;
}

// Corners are stored as given: no normal, no sliver test, and the caller's winding stands.
void SolidBuffer::Triangle(const Vector3& a, const Vector3& b, const Vector3& c) {
    const auto base = int32_t(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    triangles.push_back(base);
    triangles.push_back(base + 1);
    triangles.push_back(base + 2);
}

void SolidBuffer::Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    const auto base = int32_t(vertices.size());
    for (const Vector3* p : {&a, &b, &c, &d}) vertices.push_back(*p);
    for (int32_t i : {0, 1, 2, 0, 2, 3}) triangles.push_back(base + i);
}

void SolidBuffer::Wall(const Vector3& a, const Vector3& b, float bottomY, float topY) {
    Quad(Vector3(a.x, bottomY, a.z), Vector3(a.x, topY, a.z), Vector3(b.x, topY, b.z), Vector3(b.x, bottomY, b.z));
}

void SolidBuffer::UpPolygon(std::span<const Vector3> points) {
    if (points.size() < 3) return;
    const std::vector<uint32_t> tris = models::MeshKit::Triangulate(Flat(points));
    for (size_t i = 0; i + 2 < tris.size(); i += 3) Triangle(points[tris[i]], points[tris[i + 1]], points[tris[i + 2]]);
}

void SolidBuffer::Box(const eng::Matrix4& placement, const Vector3& centre, const Vector3& size) {
    Vector3 c[8];
    BoxCorners(placement, centre, size, c);
    // Stops at five because the sixth entry of kBoxFaces is the -y face; that face has to stay
    // last in the table.
    for (int face = 0; face < 5; ++face) {
        Vector3 q[4];
        OutwardFace(c, face, q);
        Quad(q[0], q[1], q[2], q[3]);
    }
}

// Gives a turn about the vertical plus a move, without scaling. For forward (1, 0) local z becomes
// world +x and local x becomes world -z. The length of `forward` does not matter, and a near-zero
// one falls back to +z instead of dividing by zero.
eng::Matrix4 GroundFrame(const Vector3& position, eng::Vector2 forward) {
    const float len = glm::length(forward);
    const eng::Vector2 f = len > 1e-6f ? forward / len : eng::Vector2(0.0f, 1.0f);
    eng::Matrix4 m(1.0f);
    m[0] = eng::Vector4(f.y, 0.0f, -f.x, 0.0f);  // local x: the right of forward seen from above
    m[1] = eng::Vector4(0.0f, 1.0f, 0.0f, 0.0f);
    m[2] = eng::Vector4(f.x, 0.0f, f.y, 0.0f);
    m[3] = eng::Vector4(position, 1.0f);
    return m;
}

}  // namespace game::city
