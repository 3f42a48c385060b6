#pragma once
// Base of the controls. A control is usable when interactable, active and
// enabled and every widget group above it allows interaction. It tints its
// targetGraphic by state.
#include "platform/engine/Ref.h"
#include "platform/engine/Math.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerReceiver.h"

namespace eng {

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public PointerReceiver {
public:
    bool interactable = true;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // found on the object at wake when not set

    bool IsInteractable() const override;
    bool isPressed() const { return presses_ > 0; }
    // The tint for the current state, as applied to targetGraphic.
    Color StateColor() const;

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

protected:
    int32_t presses_ = 0;
};

}  // namespace eng
