/*
 * Plays a bank sound on behalf of a scene object, through the audio system. Play keeps the clip's
 * voice in `voice_`, so a new Play replaces the old voice, while one-shots are known only to the
 * system. Disabling and destroying both end in Stop.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace eng {

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log("audio: cannot play " + clip + " on a disabled sound source (" + name() + ")");
        return;
    }
    AudioSystem& audio = Engine::Get().Service<AudioSystem>();
    const PcmClip* pcm = audio.bank().Find(clip);
    if (!pcm) {
        Log("audio: no sound named " + clip + " on " + name());
        return;
    }
    audio.StopVoice(voice_);
    voice_ = audio.StartSource(*this, *pcm, 1.0f, false);
}

void AudioSource::Stop() {
    if (auto* audio = Engine::Get().FindService<AudioSystem>()) audio->ForgetSource(*this);
    voice_ = kNoVoice;
}

bool AudioSource::isPlaying() const {
    auto* audio = Engine::Get().FindService<AudioSystem>();
    return audio && audio->IsVoicePlaying(voice_);
}

void AudioSource::PlayOneShot(std::string_view sound, float volumeScale) {
    if (!isActiveAndEnabled()) {
        Log("audio: cannot play " + std::string(sound) + " on a disabled sound source (" + name() + ")");
        return;
    }
    AudioSystem& audio = Engine::Get().Service<AudioSystem>();
    const PcmClip* pcm = audio.bank().Find(sound);
    if (!pcm) {
        Log("audio: no sound named " + std::string(sound) + " on " + name());
        return;
    }
    // The id is dropped, so isPlaying() answers for the clip alone; Stop still ends this voice
    // because ForgetSource matches by source.
    audio.StartSource(*this, *pcm, Clamp01(volumeScale), true);
}

void AudioSource::OnEnable() {
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() { Stop(); }

// The system's voices hold a plain pointer to this source, so they must go before it does.
void AudioSource::OnDestroy() { Stop(); }

}  // namespace eng
