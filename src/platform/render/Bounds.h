/*
 * Stores centre and half-size and derives the corners on demand, so every change of shape made
 * from corners goes through SetMinMax.
 */
#pragma once
// An axis-aligned box given by its centre and half-size.
#include "platform/engine/Math.h"

namespace eng {

struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& lo, const Vector3& hi) {
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    // A default box is a point at the origin, which stays inside: adding (4, 0, 0) gives centre x
    // 2, extent x 2.
    void Encapsulate(const Vector3& p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }
    bool Contains(const Vector3& p) const {
        Vector3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
};

}  // namespace eng
