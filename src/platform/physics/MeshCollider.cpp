/*
 * Checks and stores a triangle mesh, then turns it into a Bullet shape: a convex hull for a moving
 * body, a triangle tree otherwise. SetMesh raises a version number that ShapeChanged compares, so
 * the world's next look reshapes the collider. Cook builds the tree ahead of time, and MakeShape
 * hands it over only if version and scale still match.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/engine/Log.h"
#include "platform/physics/BulletMath.h"

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

namespace eng {

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

bool MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int32_t> triangles) {
    if (triangles.size() % 3 != 0) {
        Log("mesh collider on " + name() + " refused a mesh: " + std::to_string(triangles.size()) +
            " indices is not whole triangles; it keeps its old mesh");
        return false;
    }
    // Every index is checked before anything is stored, so a refused mesh leaves the vertices,
    // triangles and version untouched.
    for (int32_t i : triangles)
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) {
            Log("mesh collider on " + name() + " refused a mesh: index " + std::to_string(i) +
                " has no vertex; it keeps its old mesh");
            return false;
        }
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    ++meshVersion_;
    return true;
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const Vector3& scale, bool onMovingBody) const {
    if (vertices_.empty()) return std::make_unique<btEmptyShape>();
    if (onMovingBody) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const Vector3& v : vertices_) hull->addPoint(ToBt(v * scale), false);
        // The points were added without updating the bounds, so this one pass must follow the
        // loop.
        hull->recalcLocalAabb();
        return hull;
    }
    if (triangles_.empty()) return std::make_unique<btEmptyShape>();
    // Moving the shape out leaves cooked_ null, so a second call builds a fresh one.
    if (cooked_ && cookedVersion_ == meshVersion_ && cookedScale_ == scale) return std::move(cooked_);
    cooked_.reset();  // made for another mesh or scale; its arrays go with the new shape's
    return MakeStaticShape(scale);
}

void MeshCollider::Cook(const Vector3& scale) {
    // A live shape reads the arrays a cook would make anew; it is reshaped as usual instead.
    if (shapeInUse()) return;
    cooked_.reset();
    if (vertices_.empty() || triangles_.empty()) return;
    cooked_ = MakeStaticShape(scale);
    cookedScale_ = scale;
    cookedVersion_ = meshVersion_;
}

// Scales the vertices into flat floats, so the shape itself carries no scale. The caller must have
// dropped any earlier cooked shape, as its arrays are overwritten here.
std::unique_ptr<btCollisionShape> MeshCollider::MakeStaticShape(const Vector3& scale) const {
    // Bullet reads these while the shape lives; the old shape is gone before a new one is made.
    builtVertices_.clear();
    for (const Vector3& v : vertices_) {
        Vector3 p = v * scale;
        builtVertices_.insert(builtVertices_.end(), {p.x, p.y, p.z});
    }
    builtTriangles_ = triangles_;
    btIndexedMesh mesh;
    mesh.m_numTriangles = static_cast<int>(builtTriangles_.size() / 3);
    mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(builtTriangles_.data());
    mesh.m_triangleIndexStride = 3 * sizeof(int32_t);
    mesh.m_numVertices = static_cast<int>(vertices_.size());
    mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(builtVertices_.data());
    mesh.m_vertexStride = 3 * sizeof(float);
    mesh.m_indexType = PHY_INTEGER;
    mesh.m_vertexType = PHY_FLOAT;
    // Bullet keeps pointers to these arrays without copying them, so they are members and outlive
    // this call.
    arrays_ = std::make_unique<btTriangleIndexVertexArray>();
    arrays_->addIndexedMesh(mesh, PHY_INTEGER);
    return std::make_unique<btBvhTriangleMeshShape>(arrays_.get(), true);
}

}  // namespace eng
