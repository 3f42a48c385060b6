#pragma once
// A widget's rectangle, placed in its parent's rectangle (the canvas for the
// topmost widgets). Anchors are fractions of the parent's rectangle; with
// both anchors equal the widget keeps its size, with them apart it stretches.
// The pivot (fraction of the widget's own rectangle) sits at the anchor point
// plus anchoredPosition, and the object's local scale grows the rectangle
// about the pivot (a negative scale mirrors it). It lives beside the object's
// Transform and follows its parenting. Inside a LayoutGroup the group places it.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/Camera.h"

namespace eng {

class Canvas;

// Where a widget's own space lands in its canvas: a canvas point is
// origin + scale * p for a point p of the widget's rectangle measured from its
// bottom-left corner, unscaled; size is that rectangle's unscaled size.
struct RectFrame {
    Vector2 origin{0.0f};
    Vector2 scale{1.0f};
    Vector2 size{0.0f};

    // The rectangle in canvas units, with non-negative width and height.
    Rect CanvasRect() const;
};

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};
    bool ignoreLayout = false;  // placed by its own fields even inside a LayoutGroup

    // Rectangle on screen in pixels (origin bottom-left), always with a
    // non-negative width and height; empty when not under an enabled canvas.
    Rect GetScreenRect() const;
    // The same in the canvas's units.
    Rect GetCanvasRect() const;
    // Size in its own units before scaling.
    Vector2 size() const;
    // True when the rectangle is mirrored on that axis by a negative scale.
    bool flippedX() const;
    bool flippedY() const;
    bool Contains(Vector2 screenPoint) const { return GetScreenRect().Contains(screenPoint); }

    // Convenience: stretch over the whole parent.
    void Stretch();
    void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min; anchorMax = max; }

    // The canvas at the root of this widget's tree, or none.
    Canvas* canvas() const;
    // The nearest RectTransform above this one, or none.
    RectTransform* parentRect() const;

    // This widget's frame placed in its parent's frame (for walking a whole tree at once).
    RectFrame FrameIn(const RectFrame& parent) const;
    // This widget's frame, computed through its parents; false when not under an enabled canvas.
    bool GetFrame(RectFrame& out) const;
};

}  // namespace eng
