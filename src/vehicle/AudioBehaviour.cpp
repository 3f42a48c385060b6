/*
 * Switches its object's audio source between silent and full volume, from the saved setting at
 * start and from the screen's mute event while enabled.
 */
#include "vehicle/AudioBehaviour.h"

#include "core/EasySaveManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "ui/UIManager.h"

namespace game {

void AudioBehaviour::Awake() { audio = GetComponent<eng::AudioSource>(); }

// The event carries only later changes, so the initial state is read here.
void AudioBehaviour::Start() { Mute(EasySaveManager::Mute()); }

void AudioBehaviour::OnEnable() { UIManager::OnMute.Add(this, &AudioBehaviour::Mute); }

void AudioBehaviour::OnDisable() { UIManager::OnMute.Remove(this, &AudioBehaviour::Mute); }

void AudioBehaviour::Mute(bool b) {
    if (audio) audio->volume = b ? 0.0f : 1.0f;
}

}  // namespace game
