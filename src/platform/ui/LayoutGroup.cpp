/*
 * Computes where the children of a row, column or grid go, and how much room they need. Place and
 * ContentSize walk the children through the same helper, so they agree on which ones count and in
 * what order. Place only returns a corner and size without moving the child; LateUpdate writes the
 * fitted size to the group's own RectTransform.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace eng {

namespace {

// Calls fn(child, index) for each child this group lays out, until fn returns true.
template <class Fn>
void ForEachLaidOut(const Transform& t, Fn&& fn) {
    int32_t index = 0;
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& o = t.GetChild(i)->gameObject();
        // Skipped children use up no index, so they leave no gap in the layout.
        if (!o.activeSelf()) continue;
        const RectTransform* rt = o.GetComponent<RectTransform>();
        if (!rt || rt->ignoreLayout) continue;
        if (fn(*rt, index++)) return;
    }
}

}  // namespace

int32_t LayoutGroup::Columns(Vector2 parentSize) const {
    if (constraintCount > 0) return constraintCount;
    // n cells need only n - 1 gaps, so one extra spacing is added before dividing. Width 320
    // without padding, cells of 100 and spacing 10 give 330 / 110 = 3 columns. The result is at
    // least 1, since Place and ContentSize divide by it.
    float room = parentSize.x - padding.left - padding.right + spacing.x;
    float step = cellSize.x + spacing.x;
    return step > 0.0f ? std::max(1, static_cast<int32_t>(std::floor(room / step))) : 1;
}

// Adds up the children before `child` until it is found; `corner` and `size` stay untouched when
// it is not. Y grows upwards, so offsets are taken from the top edge. In a column 300 high with
// top padding 10, children 50 high and spacing 5, the second child lands at 290 - 55 - 50 = 185.
bool LayoutGroup::Place(const RectTransform& child, Vector2 parentSize, Vector2& corner, Vector2& size) const {
    bool found = false;
    float along = 0.0f;  // running offset in a row or column
    int32_t columns = kind == LayoutKind::Grid ? Columns(parentSize) : 1;
    ForEachLaidOut(transform(), [&](const RectTransform& rt, int32_t i) {
        Vector2 s = kind == LayoutKind::Grid ? cellSize : rt.sizeDelta;
        if (&rt == &child) {
            size = s;
            float top = parentSize.y - padding.top;
            switch (kind) {
                case LayoutKind::Horizontal: corner = {padding.left + along, top - s.y}; break;
                case LayoutKind::Vertical: corner = {padding.left, top - along - s.y}; break;
                case LayoutKind::Grid: {
                    // Fills row by row: with 3 columns, index 4 is row 1, column 1.
                    int32_t row = i / columns, col = i % columns;
                    corner = {padding.left + col * (cellSize.x + spacing.x), top - row * (cellSize.y + spacing.y) - s.y};
                    break;
                }
            }
            found = true;
            return true;
        }
        along += kind == LayoutKind::Horizontal ? s.x + spacing.x : s.y + spacing.y;
        return false;
    });
    return found;
}

Vector2 LayoutGroup::ContentSize(Vector2 parentSize) const {
    int32_t count = 0;
    Vector2 sum{0.0f}, most{0.0f};
    ForEachLaidOut(transform(), [&](const RectTransform& rt, int32_t) {
        ++count;
        sum += rt.sizeDelta;
        most = glm::max(most, rt.sizeDelta);
        return false;
    });
    float padX = padding.left + padding.right, padY = padding.top + padding.bottom;
    // Without children there would be -1 gaps, and the grid case would divide by zero columns.
    if (count == 0) return {padX, padY};
    float gaps = static_cast<float>(count - 1);
    switch (kind) {
        case LayoutKind::Horizontal: return {padX + sum.x + gaps * spacing.x, padY + most.y};
        case LayoutKind::Vertical: return {padX + most.x, padY + sum.y + gaps * spacing.y};
        case LayoutKind::Grid: {
            // Fewer children than columns narrow the grid to the cells in use. Rows round up: 7
            // children in 3 columns take (7 + 2) / 3 = 3 rows.
            int32_t cols = std::min(Columns(parentSize), count);
            int32_t rows = (count + cols - 1) / cols;
            return {padX + cols * cellSize.x + (cols - 1) * spacing.x, padY + rows * cellSize.y + (rows - 1) * spacing.y};
        }
    }
    return {padX, padY};
}

void LayoutGroup::LateUpdate() {
    if (!fitContent) return;
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Vector2 fit = ContentSize(rt->size());
    // Along the layout only: a column keeps its width, a row its height.
    if (kind != LayoutKind::Vertical) rt->sizeDelta.x = fit.x;
    // A grid passes both tests, so both of its sides are fitted.
    if (kind != LayoutKind::Horizontal) rt->sizeDelta.y = fit.y;
}

}  // namespace eng
