/*
 * Tracks each held press in a fixed table of slots, from PointerDown through PointerMove to
 * PointerUp or CancelAll. The receiver is chosen once, at the press, and keeps getting the events
 * wherever the pointer goes, unless HandToScroll passes the press to a ScrollRect. Handlers may
 * change the widgets or start new presses, so state is copied or read again around the calls.
 */
#include "platform/ui/PointerRouter.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiRaycaster.h"

namespace eng {

PointerRouter::Press* PointerRouter::Find(int32_t pointer) {
    for (Press& p : presses_)
        if (p.pointer == pointer) return &p;
    return nullptr;
}

const PointerRouter::Press* PointerRouter::Find(int32_t pointer) const {
    for (const Press& p : presses_)
        if (p.pointer == pointer) return &p;
    return nullptr;
}

bool PointerRouter::PointerDown(int32_t pointer, Vector2 position) {
    // Negative ids are refused because -1 marks a free slot, which Find(-1) looks up below.
    if (pointer < 0) return false;
    if (Find(pointer)) PointerUp(pointer, position);  // the release was lost: end that press first
    GameObject* hit = UiRaycaster::RaycastObject(position);
    if (!hit) return false;
    Press* p = Find(-1);
    if (!p) return true;  // more fingers than we track: still a press on a widget
    p->pointer = pointer;
    p->receiver = hit->GetComponentInParent<PointerReceiver>();
    p->event = {pointer, position, position, {0.0f, 0.0f}};
    p->delivered = false;
    p->clickable = true;
    // A press on a widget with no usable receiver still holds its slot and returns true, but with
    // delivered false no later event is sent for it.
    if (PointerReceiver* r = p->receiver.get(); r && r->IsInteractable()) {
        p->delivered = true;
        r->OnPointerDown(p->event);
    }
    return true;
}

void PointerRouter::PointerMove(int32_t pointer, Vector2 position) {
    Press* p = pointer < 0 ? nullptr : Find(pointer);
    if (!p) return;
    p->event.delta = position - p->event.position;
    p->event.position = position;
    PointerReceiver* r = p->receiver.get();
    // Measured from the press position, not the last move, so slow drags add up: pressed at (100,
    // 100), a pointer at (100, 111) is 11 pixels away and crosses the threshold of 10.
    if (r && p->delivered && !r->WantsDrag() && glm::length(position - p->event.pressPosition) > kDragThreshold)
        HandToScroll(*p);
    // HandToScroll may have replaced the receiver, so this same move goes to the new one as a
    // drag.
    r = p->receiver.get();
    if (r && p->delivered && r->IsInteractable()) r->OnDrag(p->event);
}

void PointerRouter::HandToScroll(Press& p) {
    PointerReceiver* r = p.receiver.get();
    // The search starts above the receiver. If it finds no interactable ScrollRect, the press
    // stays where it is and can still click.
    const Transform* up = r->transform().parent();
    ScrollRect* scroll = up ? up->gameObject().GetComponentInParent<ScrollRect>() : nullptr;
    if (!scroll || !scroll->IsInteractable()) return;
    // The old receiver gets its up before it is replaced, so its down is matched. The ScrollRect
    // then gets a down at the original press position, so the distance already moved is not lost.
    r->OnPointerUp(p.event);
    p.receiver = scroll;
    p.clickable = false;
    PointerEvent start = p.event;
    start.position = start.pressPosition;
    start.delta = {0.0f, 0.0f};
    scroll->OnPointerDown(start);
}

void PointerRouter::PointerUp(int32_t pointer, Vector2 position) {
    Press* p = pointer < 0 ? nullptr : Find(pointer);
    if (!p) return;
    p->event.delta = position - p->event.position;
    p->event.position = position;
    Ref<PointerReceiver> receiver = p->receiver;
    PointerEvent e = p->event;
    bool delivered = p->delivered, clickable = p->clickable;
    *p = Press{};  // free the slot before calling out: handlers may press again
    PointerReceiver* r = receiver.get();
    if (!r || !delivered) return;
    r->OnPointerUp(e);
    // OnPointerUp may have removed, disabled or covered the receiver, so all of that is checked
    // after it and before the click.
    if (clickable && receiver.get() && r->IsInteractable() && UiRaycaster::ReceiverAt(position) == r)
        r->OnPointerClick(e);
}

void PointerRouter::CancelAll() {
    for (Press& p : presses_) {
        if (p.pointer < 0) continue;
        Ref<PointerReceiver> receiver = p.receiver;
        PointerEvent e = p.event;
        bool delivered = p.delivered;
        // Freed before the handler runs, as in PointerUp, from the copies taken above.
        p = Press{};
        if (PointerReceiver* r = receiver.get(); r && delivered) r->OnPointerUp(e);
    }
}

// Answers from the held presses, without a raycast: a pointer merely hovering gives false.
bool PointerRouter::IsPointerOverWidget(int32_t pointer) const { return pointer >= 0 && Find(pointer) != nullptr; }

PointerReceiver* PointerRouter::Pressed(int32_t pointer) const {
    const Press* p = pointer < 0 ? nullptr : Find(pointer);
    return p ? p->receiver.get() : nullptr;
}

}  // namespace eng
