/*
 * Publishes one instance for callers and hands each sound name to the engine's audio.
 */
#include "vehicle/AudioManager.h"

#include "platform/audio/Audio.h"
#include "platform/engine/GameObject.h"

namespace game {

void AudioManager::Awake() {
    // The comparison with `this` keeps the published instance from destroying itself.
    if (_Instance && _Instance.get() != this) {
        eng::Destroy(gameObject());
        return;
    }
    _Instance = *this;
    transform().SetParent(nullptr);
    eng::DontDestroyOnLoad(gameObject());
}

void AudioManager::Play(const std::string& id) { eng::Audio::Play(id); }

}  // namespace game
