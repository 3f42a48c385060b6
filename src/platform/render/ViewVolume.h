#pragma once
// The six planes of a view (a camera's or a projector's), taken from its
// view-projection matrix, for testing spheres and boxes against what it sees.
#include "platform/engine/Math.h"

namespace eng {

enum class Overlap : uint8_t { Outside, Partly, Inside };

struct ViewVolume {
    Vector4 planes[6];  // normals point inwards, unit length

    explicit ViewVolume(const Matrix4& viewProj) {
        auto row = [&](int i) { return Vector4(viewProj[0][i], viewProj[1][i], viewProj[2][i], viewProj[3][i]); };
        const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
        for (auto& p : planes) p /= glm::length(Vector3(p));
    }

    bool Outside(const Vector3& centre, float radius) const {
        for (const auto& p : planes)
            if (glm::dot(Vector3(p), centre) + p.w < -radius) return true;
        return false;
    }

    // How an axis-aligned box from `lo` to `hi` lies against the volume.
    Overlap Classify(const Vector3& lo, const Vector3& hi) const {
        Overlap result = Overlap::Inside;
        for (const auto& p : planes) {
            const Vector3 n(p);
            const Vector3 far(n.x >= 0.0f ? hi.x : lo.x, n.y >= 0.0f ? hi.y : lo.y, n.z >= 0.0f ? hi.z : lo.z);
            if (glm::dot(n, far) + p.w < 0.0f) return Overlap::Outside;
            const Vector3 near(n.x >= 0.0f ? lo.x : hi.x, n.y >= 0.0f ? lo.y : hi.y, n.z >= 0.0f ? lo.z : hi.z);
            if (glm::dot(n, near) + p.w < 0.0f) result = Overlap::Partly;
        }
        return result;
    }
};

}  // namespace eng
