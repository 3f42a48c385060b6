#pragma once
// Controls a widget and everything below it: alpha multiplies into their
// colours, interactable off disables their controls, blocksRaycasts off makes
// presses pass through them. Groups nest (values multiply / and together)
// unless ignoreParentGroups.
#include "platform/engine/Component.h"

namespace eng {

class Transform;

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined effect of every enabled group on `t` and above it.
    static float EffectiveAlpha(const Transform& t);
    static bool AllowsInteraction(const Transform& t);
    static bool AllowsRaycasts(const Transform& t);
};

}  // namespace eng
