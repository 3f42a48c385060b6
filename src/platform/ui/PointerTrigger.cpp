/*
 * Counts the presses held on the widget and forwards each event to its action list.
 */
#include "platform/ui/PointerTrigger.h"

namespace eng {

void PointerTrigger::OnPointerDown(const PointerEvent& e) {
    ++presses_;
    onPointerDown.Invoke(e);
}

void PointerTrigger::OnDrag(const PointerEvent& e) { onDrag.Invoke(e); }

void PointerTrigger::OnPointerUp(const PointerEvent& e) {
    // OnDisable may already have zeroed the count, so a late release must not make it negative.
    if (presses_ > 0) --presses_;
    onPointerUp.Invoke(e);
}

void PointerTrigger::OnPointerClick(const PointerEvent& e) { onPointerClick.Invoke(e); }

}  // namespace eng
