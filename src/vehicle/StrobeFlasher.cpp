/*
 * Turns a looping animation into lamp calls: Awake adds one event per beat, and each event darkens
 * the lamps, then lights what the animator's current variation asks for. The variation is read at
 * every beat, so a new one shows from the next beat.
 */
#include "vehicle/StrobeFlasher.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"
#include "vehicle/StroboController.h"
#include "vehicle/StrobeLightController.h"

namespace game {

eng::Animator* StrobeFlasher::animator() const { return animator_.get(); }

void StrobeFlasher::Awake() {
    if (!lamps)
        if (auto* own = GetComponent<StrobeLightController>()) lamps = *own;
    eng::Animator* anim = GetComponent<eng::Animator>();
    if (!anim) anim = &gameObject().AddComponent<eng::Animator>();
    animator_ = *anim;
    if (anim->HasState(kState)) return;
    if (!anim->HasParameter(StroboController::kVariation))
        anim->AddParameter(StroboController::kVariation, eng::AnimatorParameterType::Int);
    anim->AddState(kState, period, true);
    // Events fall just after each quarter: at 0.0025, 0.2525, 0.5025 and 0.7525 of the cycle, 0.15
    // s apart for a period of 0.6 s.
    for (int32_t beat = 0; beat < kBeats; ++beat)
        anim->AddEvent(kState, (static_cast<float>(beat) + 0.01f) / kBeats, [this, beat] { Beat(beat); });
}

void StrobeFlasher::Beat(int32_t beat) {
    if (!lamps) return;
    constexpr auto kLeft = static_cast<int32_t>(eStrobeSide::LEFT), kRight = static_cast<int32_t>(eStrobeSide::RIGHT),
                   kAll = static_cast<int32_t>(eStrobeSide::ALL);
    const int32_t variation = animator_ ? animator_->GetInteger(StroboController::kVariation) : 0;
    // Every beat starts dark, so a side shown now is the only one lit.
    lamps->HideAllParticle();
    // Adding kPatterns before the second remainder brings negative values into range: -1 gives 2,
    // and 4 gives 1.
    switch ((variation % kPatterns + kPatterns) % kPatterns) {
    case 0:  // left, dark, right, dark
        if (beat % 2 == 0) lamps->DisplayParticle(beat == 0 ? kLeft : kRight);
        break;
    case 1:  // everything, twice a cycle
        if (beat % 2 == 0) lamps->DisplayParticle(kAll);
        break;
    default:  // left, right, left, right
        lamps->DisplayParticle(beat % 2 == 0 ? kLeft : kRight);
        break;
    }
}

}  // namespace game
