#pragma once
// A view into the world from the object's transform, looking along its
// forward. Screen points are pixels of the whole surface (Screen::width x
// height), origin bottom-left, y up; z of a screen point is the distance in
// front of the camera in metres. The viewport rect is a fraction of the screen.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ray.h"
#include "platform/render/Material.h"

namespace eng {

enum class CameraClearFlags : uint8_t { Skybox, SolidColor, Depth, Nothing };

struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 size() const { return {width, height}; }
    // Edges included.
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // degrees, vertical
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in metres
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    float depth = 0.0f;  // cameras draw in increasing depth; the later one is on top
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    uint32_t cullingMask = 0xFFFFFFFFu;  // layers drawn (bit per layer)
    // Per layer, how far away a renderer of that layer is still drawn; 0 leaves it to farClipPlane.
    std::array<float, 32> layerCullDistances{};

    // The first enabled camera tagged "MainCamera", or none.
    static Camera* main();
    // Enabled cameras in drawing order (by depth, ties by enabling order).
    static const std::vector<Camera*>& all();

    Rect pixelRect() const;
    float aspect() const;
    Matrix4 worldToCameraMatrix() const;  // view: +z is straight ahead
    Matrix4 projectionMatrix() const;     // to GL clip space, depth -1..1

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;  // 0..1 across the viewport
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ViewportPointToRay(Vector2 viewport) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t enableOrder_ = 0;
};

}  // namespace eng
