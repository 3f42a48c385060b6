#pragma once
// A window onto a larger content widget, moved by dragging. The content
// cannot be dragged past its edges: when it is larger than the viewport it
// always covers it, when smaller it stays at the top-left.
#include "platform/engine/ActionList.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerReceiver.h"
#include "platform/ui/RectTransform.h"

namespace eng {

class ScrollRect : public PointerReceiver {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none: this widget's own rectangle
    bool horizontal = true;
    bool vertical = true;
    ActionListOf<Vector2> onValueChanged;  // the content's position after a drag

    // Moves the content by `delta` canvas units, then keeps it inside its limits.
    void ScrollBy(Vector2 delta);
    // Pulls the content back inside its limits (after the content changed size).
    void Clamp();

    bool WantsDrag() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

private:
    RectTransform* View() const;
    Vector2 startContent_{0.0f};
    Vector2 startPointer_{0.0f};
};

}  // namespace eng
