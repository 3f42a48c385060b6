#pragma once
// Base of what takes presses: the controls and PointerTrigger. The router
// calls these; Down on the press, Drag while it moves, Up on release, then
// Click when released over the same receiver.
#include "platform/engine/Component.h"
#include "platform/ui/PointerEvent.h"

namespace eng {

class RectTransform;

class PointerReceiver : public Component {
public:
    virtual void OnPointerDown(const PointerEvent& e) {}
    virtual void OnDrag(const PointerEvent& e) {}
    virtual void OnPointerUp(const PointerEvent& e) {}
    virtual void OnPointerClick(const PointerEvent& e) {}
    // Presses reach the receiver only while this holds; a press on a receiver
    // that refuses is still taken by the widgets (it does not fall to the game).
    virtual bool IsInteractable() const { return isActiveAndEnabled(); }
    // True for receivers that use drags (sliders, pedals, scroll areas). A
    // press on one that does not, dragged further than a few pixels inside a
    // ScrollRect, is handed to the ScrollRect and will not click.
    virtual bool WantsDrag() const { return false; }

    RectTransform* rectTransform() const;
};

}  // namespace eng
