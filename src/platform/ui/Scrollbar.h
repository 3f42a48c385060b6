#pragma once
// A handle dragged along a track: value 0..1 (the gear lever, a list's
// position). size is the handle's share of the track; with numberOfSteps > 1
// the value snaps to that many evenly spaced positions.
#include "platform/engine/ActionList.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"

namespace eng {

class Scrollbar : public Selectable {
public:
    SliderDirection direction = SliderDirection::LeftToRight;
    float size = 0.2f;
    int32_t numberOfSteps = 0;
    ActionListOf<float> onValueChanged;
    Ref<RectTransform> handleRect;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // Centres the handle under the screen point as far as the track allows, as a drag would.
    void SetFromScreenPoint(Vector2 screenPoint);

    bool WantsDrag() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

private:
    float Constrain(float v) const;
    void Set(float v, bool notify);
    void UpdateHandle();

    float value_ = 0.0f;
};

}  // namespace eng
