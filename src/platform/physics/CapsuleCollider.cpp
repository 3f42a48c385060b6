/*
 * Turns radius, height and direction into one of Bullet's three capsule shapes, scaled by the
 * absolute object scale, with y as the fallback axis.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/engine/Log.h"
#include "platform/physics/BulletMath.h"

namespace eng {

namespace {

constexpr int kAxisX = 0, kAxisY = 1, kAxisZ = 2;

}  // namespace

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const Vector3& scale, bool) const {
    int axis = direction;
    if (axis < kAxisX || axis > kAxisZ) {
        Log("capsule collider on " + name() + " has direction " + std::to_string(direction) +
            ", which is no axis (0 x, 1 y, 2 z); it stands along y");
        axis = kAxisY;
    }
    Vector3 s = glm::abs(scale);
    // The larger of the two scales across the axis keeps the section round: along y with scale (1,
    // 3, 2), radius 0.5 and height 2 give r = 1, h = 6 and body = 4.
    float across = axis == kAxisX ? std::max(s.y, s.z) : axis == kAxisY ? std::max(s.x, s.z) : std::max(s.x, s.y);
    float r = std::fabs(radius) * across;
    float h = std::fabs(height) * s[axis];
    float body = std::max(0.0f, h - 2.0f * r);  // Bullet's height leaves out the end caps
    if (axis == kAxisX) return std::make_unique<btCapsuleShapeX>(r, body);
    if (axis == kAxisZ) return std::make_unique<btCapsuleShapeZ>(r, body);
    return std::make_unique<btCapsuleShape>(r, body);
}

}  // namespace eng
