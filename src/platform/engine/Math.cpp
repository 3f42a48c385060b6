#include "platform/engine/Math.h"

namespace eng::Quat {

namespace {
constexpr float kFullTurnDegrees = 360.0f;
// An angle this close below a full turn reads as 0 (float error after fmod).
constexpr float kFullTurnTolerance = 1e-4f;
// |sin(pitch)| above this is looking straight up or down: heading and roll fold together.
constexpr float kGimbalLockSine = 0.99999f;
// Up and forward this close to parallel give no usable right axis.
constexpr float kParallelCrossLength = 1e-5f;
// A forward whose height part exceeds this is too steep to borrow "up" from.
constexpr float kSteepForwardY = 0.9f;
// A forward shorter than this (after normalising) was zero: no rotation.
constexpr float kMinNormalizedLength = 0.5f;
}  // namespace

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * Deg2Rad, Normalized(axis));
}

Quaternion Euler(const Vector3& d) {
    return AngleAxis(d.y, Vec::up) * AngleAxis(d.x, Vec::right) * AngleAxis(d.z, Vec::forward);
}

static float Wrap360(float a) {
    a = std::fmod(a, kFullTurnDegrees);
    if (a < 0) a += kFullTurnDegrees;
    if (a >= kFullTurnDegrees - kFullTurnTolerance) a = 0.0f;
    return a;
}

Vector3 ToEuler(const Quaternion& q) {
    // R = Ry * Rx * Rz; its third column is R*forward and row 1 holds -sin(x).
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float sx = Clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < kGimbalLockSine) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: fold the roll into the heading.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Normalized(forward);
    if (glm::length(f) < kMinNormalizedLength) return identity;
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < kParallelCrossLength) r = glm::cross(std::fabs(f.y) < kSteepForwardY ? Vec::up : Vec::forward, f);
    r = Normalized(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return 2.0f * std::acos(std::min(d, 1.0f)) * Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle <= maxDegrees || angle == 0.0f) return to;
    return Slerp(from, to, maxDegrees / angle);
}

}  // namespace eng::Quat
