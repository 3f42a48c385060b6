#pragma once
// Arranges the active children of its widget from the top-left corner: in a
// row (Horizontal), a column (Vertical) or a grid of equal cells (Grid), in
// hierarchy order, so a list filled from a pool lines up by itself. Row and
// column children keep their own sizeDelta; grid children take cellSize. With
// fitContent the widget's sizeDelta grows each frame to hold them all along
// the layout (both ways for a grid).
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace eng {

class RectTransform;

enum class LayoutKind : uint8_t { Horizontal, Vertical, Grid };

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    LayoutKind kind = LayoutKind::Vertical;
    RectOffset padding;
    Vector2 spacing{0.0f};
    Vector2 cellSize{100.0f, 100.0f};
    int32_t constraintCount = 0;  // grid columns; 0: as many as fit the width
    bool fitContent = false;

    // Where `child` goes inside a parent rectangle of `parentSize`: its
    // bottom-left corner and size. False when the child is not laid out here.
    bool Place(const RectTransform& child, Vector2 parentSize, Vector2& corner, Vector2& size) const;
    // The size that holds every laid-out child, padding included.
    Vector2 ContentSize(Vector2 parentSize) const;
    int32_t Columns(Vector2 parentSize) const;

    void LateUpdate() override;
};

}  // namespace eng
