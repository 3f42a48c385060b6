/*
 * Eases a panel between its shown and lowered places, with out_ as the progress between them.
 */
#include "ui/DashboardSlider.h"

#include "platform/engine/Time.h"
#include "platform/render/Animator.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIManager.h"

namespace game {

void DashboardSlider::LateUpdate() {
    if (!anim || !panel) return;
    // Only exactly -1 hides the panel; any other value shows it.
    const float target = anim->GetFloat(UIManager::kFloatMultiplier) == -1.0f ? 1.0f : 0.0f;
    if (out_ == target) return;
    // With 0.25 seconds set, a frame of 0.05 moves out_ by 0.2; zero or negative seconds finish at
    // once.
    out_ = eng::MoveTowards(out_, target, seconds > 0.0f ? eng::Time::unscaledDeltaTime / seconds : 1.0f);
    panel->anchoredPosition = {shownPosition.x, shownPosition.y - hiddenDrop * out_};
}

}  // namespace game
