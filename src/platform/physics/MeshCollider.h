#pragma once
// Triangles given in code, in the object's frame (three indices per triangle).
// On a moving body (not kinematic) Bullet cannot collide a concave mesh, so
// there it stands in as the convex hull of its vertices.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/Collider.h"

class btTriangleIndexVertexArray;

namespace eng {

class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    // Takes the mesh; bad indices or a count that is not a multiple of three are
    // refused with a log line and leave the old mesh in place.
    bool SetMesh(std::vector<Vector3> vertices, std::vector<int32_t> triangles);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int32_t>& triangles() const { return triangles_; }

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale, bool onMovingBody) const override;
    bool ShapeChanged() const override { return meshVersion_ != builtVersion_; }
    void RememberShape() override { builtVersion_ = meshVersion_; }

private:
    std::vector<Vector3> vertices_;
    std::vector<int32_t> triangles_;
    // What Bullet reads: copies, so SetMesh never changes data under a live shape.
    mutable std::vector<float> builtVertices_;
    mutable std::vector<int32_t> builtTriangles_;
    mutable std::unique_ptr<btTriangleIndexVertexArray> arrays_;
    uint32_t meshVersion_ = 0;
    uint32_t builtVersion_ = 0;
};

}  // namespace eng
