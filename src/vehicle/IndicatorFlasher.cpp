/*
 * Runs the lamp from animation events: Awake hooks two callbacks into a looping state, OnEnable
 * plays it from the start, and each callback sets the glow, then clicks the relay if there is one.
 */
#include "vehicle/IndicatorFlasher.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderer.h"
#include "vehicle/SeinSound.h"

namespace game {

void IndicatorFlasher::Awake() {
    glow_ = GetComponent<eng::Renderer>();
    relay_ = GetComponent<SeinSound>();
    eng::Animator* anim = GetComponent<eng::Animator>();
    if (!anim) anim = &gameObject().AddComponent<eng::Animator>();
    animator_ = *anim;
    if (anim->HasState(kState)) return;
    anim->AddState(kState, period, true);
    // With a period of 0.7 s the lamp lights at 0.014 s and goes dark at 0.35 s.
    anim->AddEvent(kState, kOnAt, [this] { Light(true); });
    anim->AddEvent(kState, kOffAt, [this] { Light(false); });
}

void IndicatorFlasher::OnEnable() {
    if (glow_) glow_->SetEnabled(true);
    if (animator_) animator_->Play(kState, 0, 0.0f);
}

bool IndicatorFlasher::lit() const { return glow_ && glow_->enabled(); }

void IndicatorFlasher::Light(bool on) {
    if (glow_) glow_->SetEnabled(on);
    if (!relay_) return;
    if (on)
        relay_->Winker1();
    else
        relay_->Winker2();
}

}  // namespace game
