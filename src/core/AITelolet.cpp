#include "core/AITelolet.h"

#include "core/BusElementAssistant.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace game {

void AITelolet::CanTelolet(bool b) {
    // Subscribing twice would answer twice: the switch is a state, not a count.
    if (b == listening_) return;
    listening_ = b;
    if (b)
        BusElementAssistant::OnTelolet.Add(this, &AITelolet::Telolet);
    else
        BusElementAssistant::OnTelolet.Remove(this, &AITelolet::Telolet);
}

void AITelolet::OnDisable() { CanTelolet(false); }

void AITelolet::Telolet() {
    if (isActiveAndEnabled()) StartRoutine(Answer());
}

eng::Routine AITelolet::Answer() {
    co_await eng::Wait(kAnswerDelay);
    if (!audio || telolet.empty()) {
        eng::Log("traffic bus " + gameObject().name + ": no telolet horn to answer with");
        co_return;
    }
    // Among all but the last melody; a bus with a single one plays it.
    const int most = static_cast<int>(telolet.size()) - 1;
    audio->clip = telolet[static_cast<size_t>(most > 0 ? eng::Random::Range(0, most) : 0)];
    audio->Play();
}

}  // namespace game
