/*
 * Tracks presses and turns the control's state into a tint. The tint is reapplied in each
 * LateUpdate, so changes to interactable, the colours or the widget groups need no notification.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace eng {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(transform());
}

Color Selectable::StateColor() const {
    if (!IsInteractable()) return colors.disabledColor;
    if (isPressed()) return colors.pressedColor;
    return colors.normalColor;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
    // A release may not arrive while disabled, so the count is cleared; OnPointerUp ignores a late
    // one.
    presses_ = 0;
    if (Graphic* g = targetGraphic.get()) g->tint = colors.normalColor;
}

void Selectable::LateUpdate() {
    if (Graphic* g = targetGraphic.get()) g->tint = StateColor();
}

// Counting, rather than a flag, keeps the control pressed until as many releases as presses have
// come.
void Selectable::OnPointerDown(const PointerEvent& e) { ++presses_; }

void Selectable::OnPointerUp(const PointerEvent& e) {
    if (presses_ > 0) --presses_;
}

}  // namespace eng
