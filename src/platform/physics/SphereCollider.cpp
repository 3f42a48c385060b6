/*
 * Turns the collider's radius and scale into a Bullet sphere: radius 0.5 at scale (1, -3, 2) gives
 * 1.5.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/physics/BulletMath.h"

namespace eng {

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const Vector3& scale, bool) const {
    Vector3 s = glm::abs(scale);
    return std::make_unique<btSphereShape>(std::fabs(radius) * std::max(s.x, std::max(s.y, s.z)));
}

}  // namespace eng
