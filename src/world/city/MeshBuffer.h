#pragma once
// Flat-shaded triangles gathered for one merged mesh: every face has its own
// vertices and normal, so the low-poly facets show (a quad shares four). Winding
// follows the engine: clockwise seen from the front.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Mesh.h"

namespace game::city {

class MeshBuffer {
public:
    void Triangle(const eng::Vector3& a, const eng::Vector3& b, const eng::Vector3& c, const eng::Color& color);
    // a-b-c-d clockwise seen from the front.
    void Quad(const eng::Vector3& a, const eng::Vector3& b, const eng::Vector3& c, const eng::Vector3& d,
              const eng::Color& color);
    // A quad turned so its front faces `towards` (a direction).
    void QuadFacing(const eng::Vector3& a, const eng::Vector3& b, const eng::Vector3& c, const eng::Vector3& d,
                    const eng::Vector3& towards, const eng::Color& color);
    void TriangleFacing(const eng::Vector3& a, const eng::Vector3& b, const eng::Vector3& c,
                        const eng::Vector3& towards, const eng::Color& color);
    // A triangle facing up whichever way it was given.
    void UpTriangle(eng::Vector3 a, eng::Vector3 b, eng::Vector3 c, const eng::Color& color);
    // A simple polygon (either winding) facing up, points in order.
    void UpPolygon(std::span<const eng::Vector3> points, const eng::Color& color);
    // A vertical wall over the ground line a -> b from bottomY to topY, facing the
    // left of that direction seen from above.
    void Wall(const eng::Vector3& a, const eng::Vector3& b, float bottomY, float topY, const eng::Color& color);
    // A closed box of `size` centred at `centre` in the frame `placement`.
    void Box(const eng::Matrix4& placement, const eng::Vector3& centre, const eng::Vector3& size,
             const eng::Color& color);
    // Another mesh's triangles moved by `placement`, each given its own vertices and face normal.
    void Append(const eng::Mesh& mesh, const eng::Matrix4& placement);

    bool empty() const { return vertices_.empty(); }
    size_t vertexCount() const { return vertices_.size(); }
    size_t triangleCount() const { return indices_.size() / 3; }
    // Moves the triangles into a new mesh and leaves the buffer empty.
    std::shared_ptr<eng::Mesh> Take(std::string name);
    // A stable hash of the triangles so far (positions, colours), for determinism checks.
    uint64_t Hash() const;

private:
    void Push(const eng::Vector3& p, const eng::Vector3& normal, const eng::Color& color);

    std::vector<eng::Vertex> vertices_;
    std::vector<uint32_t> indices_;
};

// Triangles for a static collider, shared vertices not needed.
struct SolidBuffer {
    std::vector<eng::Vector3> vertices;
    std::vector<int32_t> triangles;

    void Triangle(const eng::Vector3& a, const eng::Vector3& b, const eng::Vector3& c);
    void Quad(const eng::Vector3& a, const eng::Vector3& b, const eng::Vector3& c, const eng::Vector3& d);
    void Wall(const eng::Vector3& a, const eng::Vector3& b, float bottomY, float topY);
    void UpPolygon(std::span<const eng::Vector3> points);
    // The four walls and the top of a box standing in `placement` (its floor unseen).
    void Box(const eng::Matrix4& placement, const eng::Vector3& centre, const eng::Vector3& size);
    bool empty() const { return triangles.empty(); }
};

// A frame standing at `position` (x, z on the ground, y its floor) whose local +z is `forward`.
eng::Matrix4 GroundFrame(const eng::Vector3& position, eng::Vector2 forward);

}  // namespace game::city
