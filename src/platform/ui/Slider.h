#pragma once
// A value between minValue and maxValue chosen by dragging along the widget.
// Changing the value runs onValueChanged with it; wholeNumbers rounds it.
#include "platform/engine/ActionList.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace eng {

enum class SliderDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    ActionListOf<float> onValueChanged;
    Ref<RectTransform> fillRect;  // stretched from the start to the value
    Ref<RectTransform> handleRect;  // placed at the value

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    // Sets min and max, keeping the value inside them.
    void SetRange(float min, float max);

    // Moves the value to the screen point along the slider's rectangle, as a drag would.
    void SetFromScreenPoint(Vector2 screenPoint);

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    bool WantsDrag() const override { return true; }

private:
    float Constrain(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();

    float value_ = 0.0f;
};

}  // namespace eng
