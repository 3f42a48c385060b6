/*
 * Steps the strobe lamps through a pattern with four animation events per loop. Awake adds the
 * looping state and hangs one Beat call on each quarter of it. Beat reads the variation afresh
 * each time, so a new choice shows at the next beat without restarting the animation.
 */
#include "vehicle/StrobeFlasher.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderer.h"
#include "vehicle/StroboController.h"

namespace game {

eng::Animator* StrobeFlasher::animator() const { return animator_.get(); }

void StrobeFlasher::Awake() {
    eng::Animator* anim = GetComponent<eng::Animator>();
    if (!anim) anim = &gameObject().AddComponent<eng::Animator>();
    animator_ = *anim;
    if (anim->HasState(kState)) return;
    if (!anim->HasParameter(StroboController::kVariation))
        anim->AddParameter(StroboController::kVariation, eng::AnimatorParameterType::Int);
    anim->AddState(kState, period, true);
    // The events fall at 0.0025, 0.2525, 0.5025 and 0.7525 of the cycle, each just inside its own
    // quarter.
    for (int32_t beat = 0; beat < kBeats; ++beat)
        anim->AddEvent(kState, (static_cast<float>(beat) + 0.01f) / kBeats, [this, beat] { Beat(beat); });
}

void StrobeFlasher::Beat(int32_t beat) {
    const int32_t variation = animator_ ? animator_->GetInteger(StroboController::kVariation) : 0;
    auto show = [](std::vector<eng::Ref<eng::Renderer>>& side, auto lit) {
        for (size_t i = 0; i < side.size(); ++i)
            if (side[i]) side[i]->SetEnabled(lit(static_cast<int32_t>(i)));
    };
    // The second remainder keeps negative numbers in 0..2 as well: -1 gives 2, as 5 does.
    switch ((variation % kPatterns + kPatterns) % kPatterns) {
    case 0:  // left, dark, right, dark
        show(left, [beat](int32_t) { return beat == 0; });
        show(right, [beat](int32_t) { return beat == 2; });
        break;
    case 1:  // everything, twice a cycle
        show(left, [beat](int32_t) { return beat % 2 == 0; });
        show(right, [beat](int32_t) { return beat % 2 == 0; });
        break;
    default:  // one lamp of each side at a time, running along
        // Lamps 0 and 4 light together at beat 0, lamps 1 and 5 at beat 1.
        show(left, [beat](int32_t i) { return i % kBeats == beat; });
        show(right, [beat](int32_t i) { return i % kBeats == beat; });
        break;
    }
}

}  // namespace game
