/*
 * Maps a position along the widget to a value in the range and draws that value through the
 * anchors of the fill and the handle. Pointer input becomes a fraction, SetNormalizedValue scales
 * it to the range, and Set constrains it, updates the visuals and then notifies listeners if the
 * value changed.
 */
#include "platform/ui/Slider.h"

#include <cmath>

namespace eng {

float Slider::Constrain(float v) const {
    // The limits may be given in reverse, with minValue above maxValue, so they are ordered before
    // clamping.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::isfinite(v) ? Clamp(v, lo, hi) : lo;
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A reversed one works: from 10 to 0, value 8 gives -2 /
    // -10 = 0.2.
    if (maxValue == minValue) return 0.0f;
    return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * Clamp01(t)); }

void Slider::SetRange(float min, float max) {
    minValue = min;
    maxValue = max;
    // Passing the old value through Set again fits it to the new range: 8 in a range of 0 to 5
    // becomes 5 and listeners are told. A value that still fits only refreshes the visuals.
    Set(value_, true);
}

void Slider::Set(float v, bool notify) {
    v = Constrain(v);
    bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::SetFromScreenPoint(Vector2 p) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->GetScreenRect();
    // A rectangle without length in the slider's direction leaves 0, which selects minValue.
    float t = 0.0f;
    switch (direction) {
        case SliderDirection::LeftToRight: t = r.width > 0 ? (p.x - r.x) / r.width : 0.0f; break;
        case SliderDirection::RightToLeft: t = r.width > 0 ? 1.0f - (p.x - r.x) / r.width : 0.0f; break;
        case SliderDirection::BottomToTop: t = r.height > 0 ? (p.y - r.y) / r.height : 0.0f; break;
        case SliderDirection::TopToBottom: t = r.height > 0 ? 1.0f - (p.y - r.y) / r.height : 0.0f; break;
    }
    SetNormalizedValue(t);
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    // The fill grows from the starting end: t = 0.25 covers 0 to 0.25, or 0.75 to 1 when reversed.
    float a = reversed ? 1.0f - t : 0.0f, b = reversed ? 1.0f : t;
    if (RectTransform* f = fillRect.get()) {
        f->anchorMin = horizontal ? Vector2(a, 0.0f) : Vector2(0.0f, a);
        f->anchorMax = horizontal ? Vector2(b, 1.0f) : Vector2(1.0f, b);
    }
    if (RectTransform* h = handleRect.get()) {
        float at = reversed ? 1.0f - t : t;
        // Equal anchors along the slider keep the handle's own length there, while 0 to 1 across
        // it stretches the handle with the track.
        h->anchorMin = horizontal ? Vector2(at, 0.0f) : Vector2(0.0f, at);
        h->anchorMax = horizontal ? Vector2(at, 1.0f) : Vector2(1.0f, at);
    }
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromScreenPoint(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    if (IsInteractable()) SetFromScreenPoint(e.position);
}

}  // namespace eng
