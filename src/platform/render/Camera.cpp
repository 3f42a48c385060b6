/*
 * Converts points between world, viewport and screen space and keeps the shared list of enabled
 * cameras. Screen conversions scale through pixelRect and then rely on the viewport ones, while
 * rays are built from two unprojected points. Matrices are worked out afresh from the transform
 * and the public fields at each call, so changes to those take effect at once.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Screen.h"

namespace eng {

namespace {

std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> list;
    return list;
}
// Never reset, so a camera that is disabled and enabled again takes a new number and draws after
// others of the same depth.
uint64_t nextEnableOrder = 0;

}  // namespace

Camera* Camera::main() {
    // The search follows drawing order, so with several tagged cameras the one with the lowest
    // depth wins.
    for (Camera* c : all())
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

// Sorts the shared list in place, so a reference obtained earlier is reordered too, and enabling
// or disabling a camera while looping over it invalidates the loop.
const std::vector<Camera*>& Camera::all() {
    auto& v = Cameras();
    // Depth may change after enabling; an insertion sort of a sorted list is one pass.
    for (size_t i = 1; i < v.size(); ++i) {
        Camera* c = v[i];
        size_t j = i;
        auto before = [](const Camera* a, const Camera* b) {
            return a->depth < b->depth || (a->depth == b->depth && a->enableOrder_ < b->enableOrder_);
        };
        while (j > 0 && before(c, v[j - 1])) {
            v[j] = v[j - 1];
            --j;
        }
        v[j] = c;
    }
    return v;
}

void Camera::OnEnable() {
    enableOrder_ = nextEnableOrder++;
    Cameras().push_back(this);
}

void Camera::OnDisable() {
    auto& v = Cameras();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

Rect Camera::pixelRect() const {
    // A rect of {0.5, 0, 0.5, 1} on a 1920 x 1080 screen gives {960, 0, 960, 1080}, and so an
    // aspect of 0.89.
    float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0.0f && r.width > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Only position and rotation go in: a scaled object must not stretch the view.
    Matrix4 camToWorld = glm::translate(Matrix4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(camToWorld);
}

Matrix4 Camera::projectionMatrix() const {
    float a = aspect();
    if (orthographic)
        return glm::orthoLH_NO(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize,
                               nearClipPlane, farClipPlane);
    return glm::perspectiveLH_NO(fieldOfView * Deg2Rad, a, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
    Vector4 clip = projectionMatrix() * view;
    // Keeps the division finite for points level with the camera. Behind a perspective camera w is
    // negative and x and y come out mirrored, so callers must check that z is positive.
    float w = std::fabs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 v = WorldToViewportPoint(world);
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    float nx = viewport.x * 2.0f - 1.0f, ny = viewport.y * 2.0f - 1.0f, z = viewport.z;
    float a = aspect();
    Vector3 local;
    if (orthographic) {
        local = {nx * orthographicSize * a, ny * orthographicSize, z};
    } else {
        // Half the view height at distance 1. With 60 degrees, aspect 1 and z 10, viewport (1,
        // 0.5) gives local (5.77, 0, 10).
        float t = std::tan(fieldOfView * Deg2Rad * 0.5f);
        local = {nx * z * t * a, ny * z * t, z};
    }
    const Transform& tr = transform();
    return tr.position() + tr.rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    Rect r = pixelRect();
    float w = r.width > 0.0f ? r.width : 1.0f, h = r.height > 0.0f ? r.height : 1.0f;
    return ViewportToWorldPoint({(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z});
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
    // Starts on the near plane, not at the camera position. Taking both ends from the unprojection
    // makes this work for either projection: orthographic rays come out parallel.
    Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    Vector3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, farClipPlane});
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    Rect r = pixelRect();
    float w = r.width > 0.0f ? r.width : 1.0f, h = r.height > 0.0f ? r.height : 1.0f;
    return ViewportPointToRay({(screen.x - r.x) / w, (screen.y - r.y) / h});
}

}  // namespace eng
