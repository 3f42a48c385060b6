/*
 * Builds a box from center and size, and keeps copies of both from the last RememberShape so that
 * ShapeChanged can detect an edit by exact comparison, with no setters needed.
 */
#pragma once
// A box: `size` along the object's axes, around `center`.
#include "platform/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
public:
    Vector3 center{0.0f};
    Vector3 size{1.0f};

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale, bool onMovingBody) const override;
    Vector3 Offset() const override { return center; }
    bool ShapeChanged() const override { return center != builtCenter_ || size != builtSize_; }
    void RememberShape() override {
        builtCenter_ = center;
        builtSize_ = size;
    }

private:
    Vector3 builtCenter_{0.0f};
    Vector3 builtSize_{1.0f};
};

}  // namespace eng
