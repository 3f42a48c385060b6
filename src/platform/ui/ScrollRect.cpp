/*
 * Scrolls by changing the content's anchoredPosition. A press records where the pointer and the
 * content are, each drag recomputes the position from those two, and Clamp then corrects it by
 * comparing both rectangles in canvas units.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace eng {

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return rectTransform();
}

void ScrollRect::ScrollBy(Vector2 delta) {
    RectTransform* c = content.get();
    if (!c) return;
    if (!horizontal) delta.x = 0.0f;
    if (!vertical) delta.y = 0.0f;
    c->anchoredPosition += delta;
    Clamp();
}

void ScrollRect::Clamp() {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return;
    Rect cr = c->GetCanvasRect(), vr = v->GetCanvasRect();
    Vector2 fix{0.0f};
    // Larger than the window: cover it. Smaller: sit at its left and top.
    if (cr.width > vr.width) {
        // At most one edge can leave a gap here. With a window of 0 to 100 and content 200 wide,
        // content at 10 is moved by -10, and content at -150 ends at 50 and is moved by +50.
        if (cr.x > vr.x) fix.x = vr.x - cr.x;
        else if (cr.x + cr.width < vr.x + vr.width) fix.x = vr.x + vr.width - (cr.x + cr.width);
    } else {
        fix.x = vr.x - cr.x;
    }
    if (cr.height > vr.height) {
        if (cr.y > vr.y) fix.y = vr.y - cr.y;
        else if (cr.y + cr.height < vr.y + vr.height) fix.y = vr.y + vr.height - (cr.y + cr.height);
    } else {
        // The y axis points up, so lining up the tops means comparing y + height.
        fix.y = vr.y + vr.height - (cr.y + cr.height);
    }
    if (!horizontal) fix.x = 0.0f;
    if (!vertical) fix.y = 0.0f;
    c->anchoredPosition += fix;
}

void ScrollRect::OnPointerDown(const PointerEvent& e) {
    startPointer_ = e.position;
    if (RectTransform* c = content.get()) startContent_ = c->anchoredPosition;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    RectTransform* c = content.get();
    Canvas* canvas = c ? c->canvas() : nullptr;
    if (!c || !canvas) return;
    Vector2 moved = (e.position - startPointer_) / canvas->scaleFactor();
    // Starting again from the recorded position keeps clamped moves from adding up: after
    // overshooting an edge by 30 units, the pointer must come back those 30 before the content
    // follows.
    c->anchoredPosition = startContent_;
    ScrollBy(moved);
    onValueChanged.Invoke(c->anchoredPosition);
}

}  // namespace eng
