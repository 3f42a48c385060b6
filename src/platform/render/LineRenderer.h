#pragma once
// A strip through a list of points, drawn facing the camera, like a smoke
// trail. Points are world positions unless useWorldSpace is off.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/Material.h"

namespace eng {

class LineRenderer : public Component {
public:
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool useWorldSpace = true;
    bool loop = false;
    std::shared_ptr<Material> material;

    int32_t positionCount() const { return static_cast<int32_t>(positions_.size()); }
    // New points start at the origin; a negative count is taken as 0.
    void SetPositionCount(int32_t count);
    // Out-of-range indices are ignored with a log line.
    void SetPosition(int32_t index, const Vector3& position);
    Vector3 GetPosition(int32_t index) const;
    void SetPositions(std::span<const Vector3> positions);
    const std::vector<Vector3>& positions() const { return positions_; }
    // Both widths at once.
    void SetWidth(float width) { startWidth = endWidth = width; }
    void SetColor(const Color& c) { startColor = endColor = c; }

    static const std::vector<LineRenderer*>& all();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Vector3> positions_;
    int32_t slot_ = -1;
};

}  // namespace eng
