#pragma once
// A ball of `radius` around `center`; a non-uniform scale uses its largest axis.
#include "platform/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
public:
    Vector3 center{0.0f};
    float radius = 0.5f;

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale, bool onMovingBody) const override;
    Vector3 Offset() const override { return center; }
    bool ShapeChanged() const override { return center != builtCenter_ || radius != builtRadius_; }
    void RememberShape() override {
        builtCenter_ = center;
        builtRadius_ = radius;
    }

private:
    Vector3 builtCenter_{0.0f};
    float builtRadius_ = 0.5f;
};

}  // namespace eng
