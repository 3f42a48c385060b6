#pragma once
// Slides the dashboard panel in and out as its animator says: the float
// "FloatMultiplier" at 1 (or unset) shows it, at -1 it slides down off the
// bottom edge. The move takes `seconds` of real time, so it works while paused.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace eng {
class Animator;
class RectTransform;
}  // namespace eng

namespace game {

class DashboardSlider : public eng::Component {
public:
    eng::Ref<eng::Animator> anim;
    eng::Ref<eng::RectTransform> panel;
    eng::Vector2 shownPosition{0.0f};
    float hiddenDrop = 260.0f;  // reference pixels below shownPosition when slid out
    float seconds = 0.25f;

    void LateUpdate() override;

private:
    float out_ = 0.0f;  // 0 shown, 1 slid out
};

}  // namespace game
