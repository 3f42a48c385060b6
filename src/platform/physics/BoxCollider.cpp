#include "platform/physics/BoxCollider.h"

#include "platform/physics/BulletMath.h"

namespace eng {

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const Vector3& scale, bool) const {
    Vector3 half = glm::abs(size * scale) * 0.5f;
    auto shape = std::make_unique<btBoxShape>(ToBt(half));
    // Bullet rounds a box's corners by its margin; keep thin boxes from losing their thickness.
    float thinnest = std::min(half.x, std::min(half.y, half.z));
    shape->setMargin(std::min(0.04f, std::max(thinnest * 0.5f, 0.0f)));
    return shape;
}

}  // namespace eng
