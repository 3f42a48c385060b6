/*
 * Works out where a widget lies in its canvas by climbing through its parents. GetFrame recurses
 * up to the object holding the Canvas, which supplies a frame with origin 0 and scale 1, and
 * FrameIn then places each widget in the frame above it as the calls return. The rectangle, size
 * and mirroring queries all read that frame; nothing is cached, so each query repeats the climb
 * and sees the current fields.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"

namespace eng {

// With a negative scale, origin is the right or top corner: origin 300, scale -1 and size 100 span
// 200 to 300, so x is 200 and the width 100.
Rect RectFrame::CanvasRect() const {
    Vector2 a = origin, b = origin + scale * size;
    Vector2 lo = glm::min(a, b), hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

RectFrame RectTransform::FrameIn(const RectFrame& parent) const {
    Vector2 sz, pivotPos;
    const Transform* up = transform().parent();
    const LayoutGroup* group = up && !ignoreLayout ? up->gameObject().GetComponent<LayoutGroup>() : nullptr;
    Vector2 corner;
    // A group that is disabled, or whose Place returns false, leaves the widget to its anchors.
    if (group && group->isActiveAndEnabled() && group->Place(*this, parent.size, corner, sz)) {
        pivotPos = corner + sz * pivot;
    } else {
        Vector2 amin = parent.size * anchorMin;
        Vector2 amax = parent.size * anchorMax;
        sz = (amax - amin) + sizeDelta;
        pivotPos = amin + (amax - amin) * pivot + anchoredPosition;
    }
    Vector3 ls = transform().localScale();
    Vector2 k{ls.x, ls.y};
    RectFrame f;
    f.size = sz;
    f.scale = parent.scale * k;
    // Scaling happens about the pivot, so the corner moves back by the scaled distance. With
    // pivotPos 200, size 100, pivot 0.5 and scale 2 the corner is 200 - 100 = 100 and the far edge
    // 300, still centred on 200.
    f.origin = parent.origin + parent.scale * (pivotPos - sz * pivot * k);
    return f;
}

bool RectTransform::GetFrame(RectFrame& out) const {
    if (const Canvas* c = GetComponent<Canvas>()) {
        // The canvas's own rectangle is the whole canvas, whatever its fields say.
        if (!c->isActiveAndEnabled()) return false;
        Rect r = c->rect();
        out = {{0.0f, 0.0f}, {1.0f, 1.0f}, {r.width, r.height}};
        return true;
    }
    const RectTransform* parent = parentRect();
    if (!parent) return false;
    RectFrame pf;
    if (!parent->GetFrame(pf)) return false;
    out = FrameIn(pf);
    return true;
}

Rect RectTransform::GetCanvasRect() const {
    RectFrame f;
    return GetFrame(f) ? f.CanvasRect() : Rect{};
}

Rect RectTransform::GetScreenRect() const {
    RectFrame f;
    if (!GetFrame(f)) return {};
    Rect r = f.CanvasRect();
    float s = canvas()->scaleFactor();
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

// Without a frame only sizeDelta is known, which for a stretched widget is just the difference
// from the span of its anchors.
Vector2 RectTransform::size() const {
    RectFrame f;
    return GetFrame(f) ? f.size : sizeDelta;
}

bool RectTransform::flippedX() const {
    RectFrame f;
    return GetFrame(f) && f.scale.x < 0.0f;
}

bool RectTransform::flippedY() const {
    RectFrame f;
    return GetFrame(f) && f.scale.y < 0.0f;
}

void RectTransform::Stretch() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {0.0f, 0.0f};
    sizeDelta = {0.0f, 0.0f};
}

Canvas* RectTransform::canvas() const { return GetComponentInParent<Canvas>(); }

// Objects without a RectTransform are skipped, so their local scale has no effect on the frames
// below.
RectTransform* RectTransform::parentRect() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* r = t->gameObject().GetComponent<RectTransform>()) return r;
    return nullptr;
}

}  // namespace eng
