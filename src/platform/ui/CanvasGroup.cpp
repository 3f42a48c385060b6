#include "platform/ui/CanvasGroup.h"

#include "platform/engine/GameObject.h"

namespace eng {

namespace {

// Calls fn for every enabled group from `t` upwards, stopping after one that ignores its parents.
template <class Fn>
void ForEachGroup(const Transform& t, Fn&& fn) {
    for (const Transform* p = &t; p; p = p->parent()) {
        const CanvasGroup* g = p->gameObject().GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        fn(*g);
        if (g->ignoreParentGroups) return;
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const Transform& t) {
    float a = 1.0f;
    ForEachGroup(t, [&](const CanvasGroup& g) { a *= Clamp01(g.alpha); });
    return a;
}

bool CanvasGroup::AllowsInteraction(const Transform& t) {
    bool ok = true;
    ForEachGroup(t, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const Transform& t) {
    bool ok = true;
    ForEachGroup(t, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

}  // namespace eng
