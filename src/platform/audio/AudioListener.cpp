/*
 * Puts the listener in the audio system's list while enabled; on disable, an audio system that is
 * not found is skipped.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"

namespace eng {

void AudioListener::OnEnable() { Engine::Get().Service<AudioSystem>().AddListener(*this); }

void AudioListener::OnDisable() {
    if (auto* audio = Engine::Get().FindService<AudioSystem>()) audio->RemoveListener(*this);
}

}  // namespace eng
