#pragma once
// The kit every model is built with: flat-shaded faces (each triangle its own
// three vertices, so lighting shows the facets), a current vertex colour and a
// current placement, and texture coordinates projected from the position.
//
// Winding follows the engine: clockwise seen from the front, so a face's
// normal is cross(b - a, c - a). Solids made by Box, Loft, Extrude and
// Cylinder are closed and face outwards; tests check that with IsClosed and
// FacesOutward.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Mesh.h"

namespace game::models {

class MeshKit {
public:
    // Maps a point (in the part's frame) and its face normal to texture coordinates.
    using UvMapping = std::function<eng::Vector2(const eng::Vector3& point, const eng::Vector3& normal)>;

    MeshKit();

    MeshKit& SetColor(const eng::Color& c) { color_ = c; return *this; }
    const eng::Color& color() const { return color_; }
    // Placement of what is added next (default: none).
    MeshKit& SetPlacement(const eng::Matrix4& m) { placement_ = m; return *this; }
    MeshKit& Place(const eng::Vector3& position, const eng::Vector3& eulerDegrees = eng::Vec::zero);
    MeshKit& ResetPlacement() { placement_ = eng::Matrix4(1.0f); return *this; }
    // Texture coordinates of what is added next; the default projects along the
    // face's main axis at one unit per metre.
    MeshKit& SetUv(UvMapping mapping) { uv_ = std::move(mapping); return *this; }
    MeshKit& ResetUv();

    void Triangle(const eng::Vector3& a, const eng::Vector3& b, const eng::Vector3& c);
    // a-b-c-d clockwise seen from the front.
    void Quad(const eng::Vector3& a, const eng::Vector3& b, const eng::Vector3& c, const eng::Vector3& d);
    // A convex polygon, clockwise seen from the front.
    void Fan(std::span<const eng::Vector3> points);

    void Box(const eng::Vector3& center, const eng::Vector3& size);
    // A box whose top face is narrowed by `topInset` on x and z (roofs, lamp housings, heads).
    void Frustum(const eng::Vector3& center, const eng::Vector3& size, eng::Vector2 topInset);
    // Closed surface through rings of points (each ring the same count, each a
    // convex outline clockwise seen from behind, i.e. looking along the loft),
    // with both ends capped.
    void Loft(const std::vector<std::vector<eng::Vector3>>& rings, bool capStart = true, bool capEnd = true);
    // A closed prism: a simple polygon in the (z, y) plane, counter-clockwise
    // seen from +x, extruded from x0 to x1 (x0 < x1). Concave outlines work.
    void ExtrudeX(std::span<const eng::Vector2> outlineZY, float x0, float x1);
    // A closed prism of a simple polygon in the (x, z) plane (seen from above,
    // counter-clockwise) from y0 up to y1.
    void ExtrudeY(std::span<const eng::Vector2> outlineXZ, float y0, float y1);
    // A closed cylinder from `a` to `b`.
    void Cylinder(const eng::Vector3& a, const eng::Vector3& b, float radius, int segments);
    // A closed cone or truncated cone from `a` (radius ra) to `b` (radius rb; 0 for a point).
    void Cone(const eng::Vector3& a, const eng::Vector3& b, float ra, float rb, int segments);
    // A low-poly ball (an octahedron subdivided `detail` times, 8 * 4^detail faces).
    void Ball(const eng::Vector3& center, const eng::Vector3& radii, int detail);

    int32_t triangleCount() const { return int32_t(vertices_.size() / 3); }
    bool empty() const { return vertices_.empty(); }
    // The mesh so far, under `name`; the kit can go on building after it.
    std::shared_ptr<eng::Mesh> Build(std::string name) const;

    // Triangulates a simple polygon (either winding) by ear clipping; index triples.
    static std::vector<uint32_t> Triangulate(std::span<const eng::Vector2> polygon);
    // Watertight: every edge is met by as many faces running one way along it as the other
    // (positions matched to 0.1 mm).
    static bool IsClosed(const eng::Mesh& mesh);
    // The signed volume is positive and every stored normal agrees with its face's winding.
    static bool FacesOutward(const eng::Mesh& mesh);
    static float SignedVolume(const eng::Mesh& mesh);

private:
    eng::Vector3 At(const eng::Vector3& p) const;

    std::vector<eng::Vertex> vertices_;
    eng::Color color_ = eng::Color::White();
    eng::Matrix4 placement_{1.0f};
    UvMapping uv_;
};

// Points of a circle of `radius` about `center` in the plane across `axis`,
// clockwise seen looking along `axis`.
std::vector<eng::Vector3> Ring(const eng::Vector3& center, const eng::Vector3& axis, float radius, int segments,
                               float startDegrees = 0.0f);

}  // namespace game::models
