#pragma once
// The root of a widget tree, covering the whole screen. Widgets are laid out
// in reference pixels and scaled to the screen: with scaleWithScreenSize the
// scale blends the width and height ratios by matchWidthOrHeight (0 width,
// 1 height, geometric blend); otherwise one reference pixel is one pixel.
// Canvases draw in increasing sortingOrder; within one, children draw in
// hierarchy order, later siblings on top.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/Camera.h"

namespace eng {

class Canvas : public Component {
public:
    Vector2 referenceResolution{800.0f, 600.0f};
    bool scaleWithScreenSize = true;
    float matchWidthOrHeight = 0.0f;
    int32_t sortingOrder = 0;

    // Sets the drawing surface size in pixels (the same as Screen::SetSize).
    static void SetScreenSize(int32_t width, int32_t height);
    static Vector2 screenSize();

    // Screen pixels per reference pixel.
    float scaleFactor() const;
    // The canvas area in its own units (origin bottom-left): the screen divided by scaleFactor.
    Rect rect() const;

    // Enabled canvases in drawing order (by sortingOrder, ties by enabling order).
    static const std::vector<Canvas*>& all();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t enableOrder_ = 0;
};

}  // namespace eng
