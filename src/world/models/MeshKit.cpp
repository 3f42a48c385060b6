/*
 * Turns simple shapes into flat-shaded triangles and checks the finished meshes. The solids reduce
 * to rings, fans and quads that all end in Triangle, the one place where vertices are stored.
 * Placement, colour and texture mapping are read at that moment, so they must be set before a
 * shape is added and stay in force until changed. Build copies the collected vertices into a mesh,
 * and the static checks work on such a mesh, matching corners by position because faces share no
 * vertices.
 */
#include "world/models/MeshKit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace game::models {

using eng::Vector2;
using eng::Vector3;

namespace {

constexpr float kTau = 6.2831853f;
constexpr float kWeld = 1e-4f;  // positions closer than this (0.1 mm) are one point

// Drops the axis the normal leans on most and uses the other two as coordinates, so an upward face
// gets (x, z). On a tie x wins over y, and y over z.
Vector2 BoxUv(const Vector3& p, const Vector3& n) {
    const Vector3 a = glm::abs(n);
    if (a.x >= a.y && a.x >= a.z) return {p.z, p.y};
    if (a.y >= a.z) return {p.x, p.z};
    return {p.x, p.y};
}

// Twice the signed area of the triangle: positive when a, b, c turn counter-clockwise with x to
// the right and y up, zero when they lie on a line.
float Cross2(const Vector2& a, const Vector2& b, const Vector2& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Expects a, b, c counter-clockwise. Points on the border count as inside, so an outline point
// touching a candidate ear also blocks it.
bool Inside(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) {
    return Cross2(a, b, p) >= 0.0f && Cross2(b, c, p) >= 0.0f && Cross2(c, a, p) >= 0.0f;
}

}  // namespace

// Triangle calls uv_ without a check, and an empty std::function would throw, so the default
// mapping is set from the start.
MeshKit::MeshKit() { ResetUv(); }

MeshKit& MeshKit::ResetUv() {
    uv_ = BoxUv;
    return *this;
}

MeshKit& MeshKit::Place(const Vector3& position, const Vector3& eulerDegrees) {
    // Rotates first, then moves. This replaces the earlier placement rather than adding to it.
    placement_ = glm::translate(eng::Matrix4(1.0f), position) * glm::mat4_cast(eng::Quat::Euler(eulerDegrees));
    return *this;
}

Vector3 MeshKit::At(const Vector3& p) const { return Vector3(placement_ * eng::Vector4(p, 1.0f)); }

void MeshKit::Triangle(const Vector3& a0, const Vector3& b0, const Vector3& c0) {
    Vector3 a = At(a0), b = At(b0), c = At(c0);
    // A negative determinant means the placement mirrors, which reverses the winding; swapping two
    // corners turns it back.
    if (glm::determinant(glm::mat3(placement_)) < 0.0f) std::swap(b, c);  // a mirror keeps faces outward
    const Vector3 n = glm::cross(b - a, c - a);
    const float length = glm::length(n);
    // The cross product's length is twice the area. Dropping zero-area faces avoids a division by
    // zero and lets shapes collapse a ring to a line or point.
    if (length < 1e-9f) return;  // a degenerate sliver has no face
    const Vector3 normal = n / length;
    for (const Vector3& p : {a, b, c}) {
        eng::Vertex v;
        v.position = p;
        v.normal = normal;
        // The mapping sees the placed point and normal, not the ones passed in.
        v.uv = uv_(p, normal);
        v.color = color_;
        vertices_.push_back(v);
    }
}

// Split along a-c; if the four points aren't in one plane, the halves get different normals.
void MeshKit::Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void MeshKit::Fan(std::span<const Vector3> points) {
    // Five points give three triangles; fewer than three give none. Writing i + 1 < size avoids
    // the unsigned wrap that size - 1 would have on an empty span.
    for (size_t i = 1; i + 1 < points.size(); ++i) Triangle(points[0], points[i], points[i + 1]);
}

void MeshKit::Box(const Vector3& center, const Vector3& size) { Frustum(center, size, {0.0f, 0.0f}); }

// The inset is taken off both sides: a 5.0 by 2.5 base with inset 0.04 has a 4.92 by 2.42 top.
void MeshKit::Frustum(const Vector3& center, const Vector3& size, Vector2 topInset) {
    const Vector3 h = size * 0.5f;
    auto ring = [&](float y, float ix, float iz) {
        // Clockwise seen looking up the y axis.
        return std::vector<Vector3>{center + Vector3(h.x - ix, y, h.z - iz), center + Vector3(-h.x + ix, y, h.z - iz),
                                    center + Vector3(-h.x + ix, y, -h.z + iz), center + Vector3(h.x - ix, y, -h.z + iz)};
    };
    Loft({ring(-h.y, 0.0f, 0.0f), ring(h.y, topInset.x, topInset.y)});
}

void MeshKit::Loft(const std::vector<std::vector<Vector3>>& rings, bool capStart, bool capEnd) {
    if (rings.size() < 2) return;
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
        const auto& p = rings[r];
        const auto& q = rings[r + 1];
        // Surplus points in the longer ring get no wall, so the surface closes only if the counts
        // match.
        const size_t n = std::min(p.size(), q.size());
        for (size_t j = 0; j < n; ++j) {
            const size_t k = (j + 1) % n;
            Triangle(p[j], q[j], q[k]);
            Triangle(p[j], q[k], p[k]);
        }
    }
    if (capStart) Fan(rings.front());
    if (capEnd) {
        // Rings run clockwise seen from behind, so the first cap faces backwards as it is, while
        // the last must be reversed to face forwards.
        std::vector<Vector3> back(rings.back().rbegin(), rings.back().rend());
        Fan(back);
    }
}

// The outline needs a positive signed area in its own (z, y) coordinates, as (0,0), (1,0), (1,1)
// has; the opposite order turns walls and caps inwards.
void MeshKit::ExtrudeX(std::span<const Vector2> o, float x0, float x1) {
    const size_t n = o.size();
    if (n < 3) return;
    auto at = [&](size_t i, float x) { return Vector3(x, o[i].y, o[i].x); };
    for (size_t i = 0; i < n; ++i) {
        const size_t k = (i + 1) % n;
        Quad(at(i, x0), at(i, x1), at(k, x1), at(k, x0));
    }
    const std::vector<uint32_t> tris = Triangulate(o);
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        // Triangulate keeps the outline's winding, which faces -x here, so the x1 cap swaps two
        // corners to face +x.
        Triangle(at(tris[t], x1), at(tris[t + 2], x1), at(tris[t + 1], x1));
        Triangle(at(tris[t], x0), at(tris[t + 1], x0), at(tris[t + 2], x0));
    }
}

void MeshKit::ExtrudeY(std::span<const Vector2> o, float y0, float y1) {
    const size_t n = o.size();
    if (n < 3) return;
    auto at = [&](size_t i, float y) { return Vector3(o[i].x, y, o[i].y); };
    for (size_t i = 0; i < n; ++i) {
        const size_t k = (i + 1) % n;
        Quad(at(i, y0), at(i, y1), at(k, y1), at(k, y0));
    }
    const std::vector<uint32_t> tris = Triangulate(o);
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        // The same swap as in ExtrudeX: the outline's own order faces down, so the top cap is
        // reversed.
        Triangle(at(tris[t], y1), at(tris[t + 2], y1), at(tris[t + 1], y1));
        Triangle(at(tris[t], y0), at(tris[t + 1], y0), at(tris[t + 2], y0));
    }
}

void MeshKit::Cylinder(const Vector3& a, const Vector3& b, float radius, int segments) {
    Cone(a, b, radius, radius, segments);
}

void MeshKit::Cone(const Vector3& a, const Vector3& b, float ra, float rb, int segments) {
    const Vector3 axis = b - a;
    if (glm::length(axis) < 1e-6f) return;
    std::vector<Vector3> end = Ring(b, axis, rb, segments);
    // A point needs no end cap, so the walls meet at b and just the base is closed. A zero ra
    // needs no such branch: Loft's collapsed faces are dropped by Triangle.
    if (rb <= 0.0f) {
        const std::vector<Vector3> start = Ring(a, axis, ra, segments);
        for (size_t j = 0; j < start.size(); ++j) Triangle(start[j], b, start[(j + 1) % start.size()]);
        Fan(start);
        return;
    }
    Loft({Ring(a, axis, ra, segments), end});
}

void MeshKit::Ball(const Vector3& center, const Vector3& radii, int detail) {
    struct Tri {
        Vector3 a, b, c;
    };
    std::vector<Tri> tris;
    const Vector3 px{1, 0, 0}, nx{-1, 0, 0}, py{0, 1, 0}, ny{0, -1, 0}, pz{0, 0, 1}, nz{0, 0, -1};
    for (const Vector3& y : {py, ny})
        for (const auto& [u, v] : {std::pair{px, pz}, std::pair{pz, nx}, std::pair{nx, nz}, std::pair{nz, px}})
            tris.push_back({y, u, v});
    for (int d = 0; d < detail; ++d) {
        std::vector<Tri> finer;
        for (const Tri& t : tris) {
            // Midpoints are pushed out to the unit sphere before the next split; radii are applied
            // at the end, so an ellipsoid uses the same steps. Detail 2 gives 8 * 16 = 128 faces.
            const Vector3 ab = glm::normalize(t.a + t.b), bc = glm::normalize(t.b + t.c), ca = glm::normalize(t.c + t.a);
            finer.push_back({t.a, ab, ca});
            finer.push_back({ab, t.b, bc});
            finer.push_back({ca, bc, t.c});
            finer.push_back({ab, bc, ca});
        }
        tris.swap(finer);
    }
    for (const Tri& t : tris) {
        Vector3 a = center + t.a * radii, b = center + t.b * radii, c = center + t.c * radii;
        // The upper and lower seed triangles share the same side order and so wind opposite ways;
        // each face is turned until its normal points away from the centre.
        if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - center) < 0.0f) std::swap(b, c);
        Triangle(a, b, c);
    }
}

std::shared_ptr<eng::Mesh> MeshKit::Build(std::string name) const {
    auto mesh = eng::Mesh::Create(std::move(name));
    mesh->vertices = vertices_;
    mesh->indices.resize(vertices_.size());
    for (uint32_t i = 0; i < mesh->indices.size(); ++i) mesh->indices[i] = i;
    mesh->MarkChanged();
    return mesh;
}

std::vector<uint32_t> MeshKit::Triangulate(std::span<const Vector2> polygon) {
    std::vector<uint32_t> out;
    const size_t n = polygon.size();
    if (n < 3) return out;
    // Shoelace sum, twice the signed area; only its sign is used.
    float area = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const Vector2& p = polygon[i];
        const Vector2& q = polygon[(i + 1) % n];
        area += p.x * q.y - q.x * p.y;
    }
    const bool clockwise = area < 0.0f;
    std::vector<uint32_t> left(n);
    for (size_t i = 0; i < n; ++i) left[i] = uint32_t(clockwise ? n - 1 - i : i);
    // Ear clipping over the counter-clockwise order: cut a convex corner that holds no other point.
    size_t guard = n * n + 8;
    // Each round removes one corner or stops, so a simple outline of n points gives n - 2
    // triangles. The square (0,0), (1,0), (1,1), (0,1) yields 3,0,1 and then 1,2,3.
    while (left.size() > 3 && guard-- > 0) {
        bool cut = false;
        for (size_t i = 0; i < left.size(); ++i) {
            const size_t m = left.size();
            const uint32_t ia = left[(i + m - 1) % m], ib = left[i], ic = left[(i + 1) % m];
            const Vector2 &a = polygon[ia], &b = polygon[ib], &c = polygon[ic];
            // Skips reflex corners and those on a straight line.
            if (Cross2(a, b, c) <= 1e-9f) continue;
            bool empty = true;
            for (uint32_t other : left)
                if (other != ia && other != ib && other != ic && Inside(polygon[other], a, b, c)) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            out.insert(out.end(), {ia, ib, ic});
            left.erase(left.begin() + long(i));
            cut = true;
            break;
        }
        if (!cut) break;  // a self-touching outline: stop rather than loop
    }
    if (left.size() == 3) out.insert(out.end(), {left[0], left[1], left[2]});
    // Ears were cut counter-clockwise; swapping restores the caller's winding, which the
    // extrusions rely on for their caps.
    if (clockwise)
        for (size_t t = 0; t + 2 < out.size(); t += 3) std::swap(out[t + 1], out[t + 2]);
    return out;
}

bool MeshKit::IsClosed(const eng::Mesh& mesh) {
    using Key = std::tuple<long, long, long>;
    auto key = [](const Vector3& p) {
        return Key{std::lround(p.x / kWeld), std::lround(p.y / kWeld), std::lround(p.z / kWeld)};
    };
    std::map<Key, uint32_t> ids;
    auto id = [&](uint32_t index) {
        // The size is read before the insertion, so a new position gets the next free number and a
        // known one keeps its own.
        auto [it, added] = ids.try_emplace(key(mesh.vertices[index].position), uint32_t(ids.size()));
        return it->second;
    };
    std::map<std::pair<uint32_t, uint32_t>, int> edges;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const uint32_t v[3] = {id(mesh.indices[t]), id(mesh.indices[t + 1]), id(mesh.indices[t + 2])};
        // Edges are counted by direction, since neighbouring faces with matching winding run along
        // their common edge in opposite ways.
        for (int e = 0; e < 3; ++e) ++edges[{v[e], v[(e + 1) % 3]}];
    }
    if (edges.empty()) return false;
    // Solids that touch (stripes of a barrier arm) share edges, so count pairs rather than demand one of each.
    for (const auto& [edge, count] : edges) {
        auto back = edges.find({edge.second, edge.first});
        if (back == edges.end() || back->second != count) return false;
    }
    return true;
}

// Sums the tetrahedra from the origin to each face. On a closed mesh the parts outside cancel,
// leaving a positive volume when faces point outwards; on an open one the result depends on where
// the origin lies.
float MeshKit::SignedVolume(const eng::Mesh& mesh) {
    double volume = 0.0;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const Vector3& a = mesh.vertices[mesh.indices[t]].position;
        const Vector3& b = mesh.vertices[mesh.indices[t + 1]].position;
        const Vector3& c = mesh.vertices[mesh.indices[t + 2]].position;
        volume += double(glm::dot(a, glm::cross(b, c))) / 6.0;
    }
    return float(volume);
}

bool MeshKit::FacesOutward(const eng::Mesh& mesh) {
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const eng::Vertex& a = mesh.vertices[mesh.indices[t]];
        const eng::Vertex& b = mesh.vertices[mesh.indices[t + 1]];
        const eng::Vertex& c = mesh.vertices[mesh.indices[t + 2]];
        const Vector3 n = glm::cross(b.position - a.position, c.position - a.position);
        // A zero-area face fails here, as its cross product is zero.
        for (const eng::Vertex* v : {&a, &b, &c})
            if (glm::dot(v->normal, n) <= 0.0f) return false;
    }
    // Normals and winding can agree on a mesh turned inside out, so the sign of the volume
    // decides; an empty mesh gives 0 and fails.
    return SignedVolume(mesh) > 0.0f;
}

std::vector<Vector3> Ring(const Vector3& center, const Vector3& axis, float radius, int segments, float startDegrees) {
    segments = std::max(segments, 3);
    const Vector3 f = glm::normalize(axis);
    // A reference nearly parallel to the axis would make the cross product vanish, so steep axes
    // use z instead of y. The axis itself must not be zero.
    const Vector3 ref = std::fabs(f.y) > 0.9f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    const Vector3 r = glm::normalize(glm::cross(ref, f));
    const Vector3 u = glm::cross(f, r);
    std::vector<Vector3> points;
    points.reserve(size_t(segments));
    for (int i = 0; i < segments; ++i) {
        // Angle 0 lies along u: for an axis along +z that is straight up, and 90 degrees is +x.
        const float a = glm::radians(startDegrees) + kTau * float(i) / float(segments);
        points.push_back(center + radius * (u * std::cos(a) + r * std::sin(a)));
    }
    return points;
}

}  // namespace game::models
