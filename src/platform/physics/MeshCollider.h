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
    // Builds the static shape's search tree now, for `scale` (the object's scale
    // when it joins the world), instead of in the first physics step after it is
    // enabled. A scene builder calls it in its own staged work, so a large world's
    // colliders do not all cost their trees in one frame. Kept only while the
    // mesh and scale stay as cooked; otherwise the shape is made as usual. Does
    // nothing once the collider's shape is in the world.
    void Cook(const Vector3& scale = Vector3(1.0f));
    bool cooked() const { return cooked_ != nullptr; }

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
    // The static shape made ahead by Cook, over arrays_, handed over by MakeShape.
    mutable std::unique_ptr<btCollisionShape> cooked_;
    Vector3 cookedScale_{1.0f};
    uint32_t cookedVersion_ = 0;
    std::unique_ptr<btCollisionShape> MakeStaticShape(const Vector3& scale) const;
    uint32_t meshVersion_ = 0;
    uint32_t builtVersion_ = 0;
};

}  // namespace eng
