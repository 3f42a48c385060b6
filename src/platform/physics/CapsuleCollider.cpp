#include "platform/physics/CapsuleCollider.h"

#include "platform/engine/Log.h"
#include "platform/physics/BulletMath.h"

namespace eng {

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const Vector3& scale, bool) const {
    int axis = direction;
    if (axis < 0 || axis > 2) {
        Log("capsule collider on " + name() + " has direction " + std::to_string(direction) + "; using y");
        axis = 1;
    }
    Vector3 s = glm::abs(scale);
    float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    float r = std::fabs(radius) * across;
    float h = std::fabs(height) * s[axis];
    float body = std::max(0.0f, h - 2.0f * r);  // Bullet's height leaves out the end caps
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, body);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, body);
    return std::make_unique<btCapsuleShape>(r, body);
}

}  // namespace eng
