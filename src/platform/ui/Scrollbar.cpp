/*
 * Turns pointer positions into a value from 0 to 1 and places the handle to match. Presses, drags
 * and the setters all end in Set, which constrains the value, moves the handle and only then tells
 * listeners, if the value changed.
 */
#include "platform/ui/Scrollbar.h"

#include <cmath>

namespace eng {

float Scrollbar::Constrain(float v) const {
    v = std::isfinite(v) ? Clamp01(v) : 0.0f;
    // With 5 steps there are 4 gaps: 0.6 * 4 = 2.4 rounds to 2 and gives 0.5.
    if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
    return v;
}

void Scrollbar::SetValue(float v) { Set(v, true); }
void Scrollbar::SetValueWithoutNotify(float v) { Set(v, false); }

void Scrollbar::Set(float v, bool notify) {
    v = Constrain(v);
    bool changed = v != value_;
    value_ = v;
    UpdateHandle();
    if (changed && notify) onValueChanged.Invoke(v);
}

void Scrollbar::SetFromScreenPoint(Vector2 p) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->GetScreenRect();
    bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    float length = horizontal ? r.width : r.height;
    float handle = length * Clamp01(size);
    float travel = length - handle;
    // A handle as long as the track has nowhere to go, so the value is kept and the division below
    // avoids zero.
    if (travel <= 0.0f) return;
    float at = horizontal ? p.x - r.x : p.y - r.y;
    // On a track of 200 with size 0.2 the handle is 40 and its travel 160, so a point at 100 gives
    // (100 - 20) / 160 = 0.5.
    float t = (at - handle * 0.5f) / travel;
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1.0f - t;
    SetValue(t);
}

void Scrollbar::UpdateHandle() {
    RectTransform* h = handleRect.get();
    if (!h) return;
    float s = Clamp01(size);
    bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    // The value covers only the track the handle leaves free: value 0.5 and size 0.2 give anchors
    // from 0.4 to 0.6.
    float start = (reversed ? 1.0f - value_ : value_) * (1.0f - s);
    bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    h->anchorMin = horizontal ? Vector2(start, 0.0f) : Vector2(0.0f, start);
    h->anchorMax = horizontal ? Vector2(start + s, 1.0f) : Vector2(1.0f, start + s);
}

void Scrollbar::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromScreenPoint(e.position);
}

void Scrollbar::OnDrag(const PointerEvent& e) {
    if (IsInteractable()) SetFromScreenPoint(e.position);
}

}  // namespace eng
