#pragma once
// A capsule of total `height` (end caps included) along axis `direction`
// (0 x, 1 y, 2 z) of the object, around `center`.
#include "platform/physics/Collider.h"

namespace eng {

class CapsuleCollider : public Collider {
public:
    Vector3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale, bool onMovingBody) const override;
    Vector3 Offset() const override { return center; }
    bool ShapeChanged() const override {
        return center != builtCenter_ || radius != builtRadius_ || height != builtHeight_ ||
               direction != builtDirection_;
    }
    void RememberShape() override {
        builtCenter_ = center;
        builtRadius_ = radius;
        builtHeight_ = height;
        builtDirection_ = direction;
    }

private:
    Vector3 builtCenter_{0.0f};
    float builtRadius_ = 0.5f;
    float builtHeight_ = 2.0f;
    int builtDirection_ = 1;
};

}  // namespace eng
