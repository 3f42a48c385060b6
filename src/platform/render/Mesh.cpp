/*
 * Builds simple solids and maintains the data derived from a mesh's vertices. The shapes append
 * vertices and indices, wound clockwise as seen from the front, and finish with MarkChanged, which
 * refreshes the bounds and raises the version. Code that edits the public arrays directly must
 * make the same call, or the bounds stay those of the old shape.
 */
#include "platform/render/Mesh.h"

#include <cmath>

#include "platform/engine/Log.h"

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;

// Adds a quad a-b-c-d (clockwise seen from the front, left-handed frame).
void AddQuad(Mesh& m, const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    // Read before the vertices are added, so the indices are relative to this quad: in a mesh of 4
    // vertices they become 4, 5, 6, 4, 6, 7.
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back(a);
    m.vertices.push_back(b);
    m.vertices.push_back(c);
    m.vertices.push_back(d);
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

Vertex V(Vector3 p, Vector3 n, Vector2 uv) {
    Vertex v;
    v.position = p;
    v.normal = n;
    v.uv = uv;
    return v;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Create(std::string name) {
    auto m = std::make_shared<Mesh>();
    m->name = std::move(name);
    return m;
}

std::shared_ptr<Mesh> Mesh::Box(const Vector3& size) {
    auto m = Create("Box");
    Vector3 h = size * 0.5f;
    // Each face: normal, and the two in-plane axes (right, up) as seen from outside.
    struct Face {
        Vector3 n, r, u;
    };
    const Face faces[] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // front (toward -z, seen from -z)
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // back
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // right
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // left
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // top
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // bottom
    };
    // Faces share no vertices, so each corner exists three times, once per face normal, and edges
    // stay sharp. With size (2, 4, 6) the right face has centre (1, 0, 0), r (0, 0, 3) and u (0,
    // 2, 0), so its first corner is (1, -2, -3).
    for (const Face& f : faces) {
        Vector3 c = f.n * h;
        Vector3 r = f.r * h;
        Vector3 u = f.u * h;
        AddQuad(*m, V(c - r - u, f.n, {0, 0}), V(c - r + u, f.n, {0, 1}), V(c + r + u, f.n, {1, 1}),
                V(c + r - u, f.n, {1, 0}));
    }
    m->MarkChanged();
    return m;
}

// Each segment adds a side quad and one triangle per cap, 10 vertices in all, so 8 segments make
// 80 vertices and 32 triangles. Sides and caps have separate vertices because their normals
// differ.
std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    auto m = Create("Cylinder");
    segments = std::max(segments, 3);
    float h = height * 0.5f;
    for (int i = 0; i < segments; ++i) {
        float a0 = 2.0f * kPi * i / segments, a1 = 2.0f * kPi * (i + 1) / segments;
        // Angles run clockwise seen from above (+x toward +z is a right turn about up).
        Vector3 d0{std::sin(a0), 0, std::cos(a0)}, d1{std::sin(a1), 0, std::cos(a1)};
        float u0 = static_cast<float>(i) / segments, u1 = static_cast<float>(i + 1) / segments;
        // Starts at d1, which is on the left when the side is seen from outside; starting at d0
        // would turn the face inwards.
        AddQuad(*m, V(d1 * radius + Vector3(0, -h, 0), d1, {u1, 0}), V(d1 * radius + Vector3(0, h, 0), d1, {u1, 1}),
                V(d0 * radius + Vector3(0, h, 0), d0, {u0, 1}), V(d0 * radius + Vector3(0, -h, 0), d0, {u0, 0}));
        Vector2 c{0.5f, 0.5f};
        Vertex top = V({0, h, 0}, Vec::up, c);
        m->AddTriangle(top, V(d0 * radius + Vector3(0, h, 0), Vec::up, c + Vector2(d0.x, d0.z) * 0.5f),
                       V(d1 * radius + Vector3(0, h, 0), Vec::up, c + Vector2(d1.x, d1.z) * 0.5f));
        Vertex bottom = V({0, -h, 0}, Vec::down, c);
        // The rim points are swapped compared with the top cap, since this one is seen from below.
        m->AddTriangle(bottom, V(d1 * radius + Vector3(0, -h, 0), Vec::down, c + Vector2(d1.x, d1.z) * 0.5f),
                       V(d0 * radius + Vector3(0, -h, 0), Vec::down, c + Vector2(d0.x, d0.z) * 0.5f));
    }
    m->MarkChanged();
    return m;
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    auto m = Create("Sphere");
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    for (int r = 0; r <= rings; ++r) {
        float phi = kPi * r / rings;  // 0 at the top
        // Runs one step past the last segment: the extra column repeats the first position with u
        // = 1, so the texture does not run backwards across the seam. With 8 segments and 4 rings
        // that is 9 x 5 = 45 vertices.
        for (int s = 0; s <= segments; ++s) {
            float theta = 2.0f * kPi * s / segments;
            Vector3 n{std::sin(phi) * std::sin(theta), std::cos(phi), std::sin(phi) * std::cos(theta)};
            m->vertices.push_back(V(n * radius, n, {static_cast<float>(s) / segments, 1.0f - static_cast<float>(r) / rings}));
        }
    }
    uint32_t row = static_cast<uint32_t>(segments + 1);
    for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r) {
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            // b is the next vertex along the ring, c and d lie one ring below. With 8 segments a
            // row is 9 long, so r = 1, s = 2 gives 11, 12, 20, 21. At the poles one triangle of
            // each pair has practically no area.
            uint32_t a = r * row + s, b = a + 1, c = a + row, d = c + 1;
            for (uint32_t i : {a, d, b, a, c, d}) m->indices.push_back(i);
        }
    }
    m->MarkChanged();
    return m;
}

std::shared_ptr<Mesh> Mesh::Plane(float width, float depth, int subdivisions) {
    auto m = Create("Plane");
    // Cells per side, so n = 2 gives 9 shared vertices and 8 triangles.
    int n = std::max(subdivisions, 1);
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) {
            float u = static_cast<float>(x) / n, v = static_cast<float>(z) / n;
            m->vertices.push_back(V({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, Vec::up, {u, v}));
        }
    uint32_t row = static_cast<uint32_t>(n + 1);
    for (uint32_t z = 0; z < static_cast<uint32_t>(n); ++z)
        for (uint32_t x = 0; x < static_cast<uint32_t>(n); ++x) {
            uint32_t a = z * row + x, b = a + 1, c = a + row, d = c + 1;
            // Seen from above, a(-x,-z) -> c(-x,+z) -> d(+x,+z) runs clockwise.
            for (uint32_t i : {a, c, d, a, d, b}) m->indices.push_back(i);
        }
    m->MarkChanged();
    return m;
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
    auto m = Create("Quad");
    float w = width * 0.5f, h = height * 0.5f;
    Vector3 n = Vec::back;
    // One-sided: the winding shows its front to a viewer on the -z side.
    AddQuad(*m, V({-w, -h, 0}, n, {0, 0}), V({-w, h, 0}, n, {0, 1}), V({w, h, 0}, n, {1, 1}), V({w, -h, 0}, n, {1, 0}));
    m->MarkChanged();
    return m;
}

std::shared_ptr<Mesh> Mesh::Clone() const {
    auto m = std::make_shared<Mesh>();
    m->name = name;
    m->vertices = vertices;
    m->indices = indices;
    // The bounds are copied rather than recalculated, so stale ones carry over. version_ is not
    // copied; the clone keeps its own count.
    m->bounds_ = bounds_;
    return m;
}

// Leaves bounds and version alone so that many triangles can be added cheaply; call MarkChanged
// after the last one.
void Mesh::AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    uint32_t base = static_cast<uint32_t>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    indices.push_back(base);
    indices.push_back(base + 1);
    indices.push_back(base + 2);
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = Bounds{};
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
    // lies away from it.
    Vector3 lo = vertices.front().position, hi = lo;
    for (const Vertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    bounds_.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    // The loop below indexes vertices unchecked, so a mesh with bad indices keeps its old normals.
    if (!Validate()) return;
    for (Vertex& v : vertices) v.normal = Vector3(0.0f);
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vertex& a = vertices[indices[i]];
        Vertex& b = vertices[indices[i + 1]];
        Vertex& c = vertices[indices[i + 2]];
        // Clockwise front faces in a left-handed frame: (b-a) x (c-a) points out.
        Vector3 n = glm::cross(b.position - a.position, c.position - a.position);
        // The cross product is as long as twice the triangle's area, so larger triangles weigh
        // more. Vertices shared between triangles come out smooth, unshared ones flat.
        a.normal += n;
        b.normal += n;
        c.normal += n;
    }
    for (Vertex& v : vertices) {
        Vector3 n = Normalized(v.normal);
        // Vertices used by no triangle, or whose normals cancel out, point up instead of having no
        // direction.
        v.normal = n == Vector3(0.0f) ? Vec::up : n;
    }
    // Positions have not moved, so the bounds still hold and only the version needs raising.
    ++version_;
}

void Mesh::Clear() {
    vertices.clear();
    indices.clear();
    MarkChanged();
}

// Stops at the first problem, so one log line may hide others. An empty mesh passes.
bool Mesh::Validate() const {
    if (indices.size() % 3 != 0) {
        Log("mesh " + name + ": index count is not a multiple of 3");
        return false;
    }
    for (uint32_t i : indices)
        if (i >= vertices.size()) {
            Log("mesh " + name + ": index past the vertices");
            return false;
        }
    return true;
}

void Mesh::MarkChanged() {
    RecalculateBounds();
    ++version_;
}

}  // namespace eng
