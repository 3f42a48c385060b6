#pragma once
// Triangle geometry shared between renderers. Built by the factory functions
// or in code (fill vertices and indices, then MarkChanged). The renderer
// re-uploads a mesh whose version() has grown since it last saw it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Bounds.h"

namespace eng {

struct Vertex {
    Vector3 position{0.0f};
    Vector3 normal{0.0f, 1.0f, 0.0f};
    Vector2 uv{0.0f};
    Color color = Color::White();
};

class Mesh {
public:
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle, clockwise seen from the front

    // Primitives, centred on the origin. Quad and Plane face up the normal shown.
    static std::shared_ptr<Mesh> Box(const Vector3& size = Vec::one);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);  // along y
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 1);  // faces +y
    static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);                         // faces -z
    static std::shared_ptr<Mesh> Create(std::string name = "Mesh");

    // An independent copy (its own version counter), for per-object edits.
    std::shared_ptr<Mesh> Clone() const;

    int32_t vertexCount() const { return static_cast<int32_t>(vertices.size()); }
    int32_t triangleCount() const { return static_cast<int32_t>(indices.size() / 3); }
    const Bounds& bounds() const { return bounds_; }

    // Appends a triangle of three new vertices.
    void AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
    void RecalculateBounds();
    // Face normals averaged per shared vertex.
    void RecalculateNormals();
    void Clear();
    // False (and a log line) when an index points past the vertices or the count is not a multiple of 3.
    bool Validate() const;

    // Call after editing vertices or indices: recomputes bounds and bumps the version.
    void MarkChanged();
    uint32_t version() const { return version_; }

private:
    Bounds bounds_;
    uint32_t version_ = 1;
};

}  // namespace eng
