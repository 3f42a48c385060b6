/*
 * Makes sure each graphic has a RectTransform from Awake on, and works out its drawn colour
 * channel by channel, with the group alpha applied last to alpha alone.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace eng {

void Graphic::Awake() { rectTransform(); }

RectTransform& Graphic::rectTransform() {
    if (auto* r = GetComponent<RectTransform>()) return *r;
    return gameObject().AddComponent<RectTransform>();
}

Color Graphic::DrawColor() const {
    Color c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    c.a *= CanvasGroup::EffectiveAlpha(transform());
    return c;
}

}  // namespace eng
