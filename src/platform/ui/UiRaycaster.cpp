/*
 * Finds the hit by walking each canvas's object tree recursively, handing down the parent's frame
 * and whether the groups so far let presses through. Raycast and ReceiverAt both start from
 * RaycastObject's answer, so they agree on the object and differ in the component they look for.
 * Frames are worked out anew on each call, so there is no cached layout to refresh first.
 */
#include "platform/ui/UiRaycaster.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerReceiver.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace eng {

namespace {

struct Walk {
    Vector2 point;  // in canvas units
    const Canvas* root;
};

// Disabled components do not count. A component that is both a Graphic and a PointerReceiver is
// judged by raycastTarget alone, because the receiver test is the else branch.
bool IsTarget(const GameObject& o, Vector2 p, const RectFrame& f) {
    bool target = false;
    for (const auto& c : o.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* g = dynamic_cast<const Graphic*>(c.get())) target = target || g->raycastTarget;
        else if (dynamic_cast<const PointerReceiver*>(c.get())) target = true;
    }
    return target && f.CanvasRect().Contains(p);
}

// Last drawn first: children from the last back, then the widget itself (drawn under them).
GameObject* Visit(GameObject& o, const RectFrame& parent, bool raycastsAllowed, const Walk& w) {
    if (!o.activeInHierarchy()) return nullptr;
    if (const Canvas* c = o.GetComponent<Canvas>(); c && c != w.root) return nullptr;  // drawn in its own pass
    // A group that ignores its parents starts afresh: below a blocked parent it can be hit again
    // if its own blocksRaycasts is true. That is why the walk goes on into children even when
    // presses are not allowed here.
    if (const CanvasGroup* g = o.GetComponent<CanvasGroup>(); g && g->enabled())
        raycastsAllowed = (g->ignoreParentGroups || raycastsAllowed) && g->blocksRaycasts;
    RectFrame frame = parent;
    const RectTransform* rt = o.GetComponent<RectTransform>();
    // The root canvas keeps the full-size frame it was given; an object without a RectTransform
    // passes its parent's frame on unchanged.
    if (rt && o.GetComponent<Canvas>() == nullptr) frame = rt->FrameIn(parent);
    // Returning before the children are visited cuts off the whole subtree, including children
    // that reach outside the mask.
    if (const RectMask* m = o.GetComponent<RectMask>(); m && m->enabled() && !frame.CanvasRect().Contains(w.point))
        return nullptr;
    const Transform& t = o.transform();
    for (int i = t.childCount() - 1; i >= 0; --i)
        if (GameObject* hit = Visit(t.GetChild(i)->gameObject(), frame, raycastsAllowed, w)) return hit;
    if (rt && raycastsAllowed && IsTarget(o, w.point, frame)) return &o;
    return nullptr;
}

}  // namespace

GameObject* UiRaycaster::RaycastObject(Vector2 screenPoint) {
    const auto& canvases = Canvas::all();
    // The test comes before the decrement, so the unsigned index stops at 0 and an empty list runs
    // no pass.
    for (size_t i = canvases.size(); i-- > 0;) {
        Canvas* c = canvases[i];
        Rect r = c->rect();
        // Frames are in canvas units, so the pixel point is scaled to match: x = 200 at a factor
        // of 2 becomes 100.
        Walk w{screenPoint / c->scaleFactor(), c};
        RectFrame root{{0.0f, 0.0f}, {1.0f, 1.0f}, {r.width, r.height}};
        if (GameObject* hit = Visit(c->gameObject(), root, true, w)) return hit;
    }
    return nullptr;
}

Graphic* UiRaycaster::Raycast(Vector2 screenPoint) {
    GameObject* o = RaycastObject(screenPoint);
    return o ? o->GetComponent<Graphic>() : nullptr;
}

PointerReceiver* UiRaycaster::ReceiverAt(Vector2 screenPoint) {
    GameObject* o = RaycastObject(screenPoint);
    return o ? o->GetComponentInParent<PointerReceiver>() : nullptr;
}

}  // namespace eng
