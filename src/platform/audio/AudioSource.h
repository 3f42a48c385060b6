#pragma once
// A sound attached to a scene object: one clip from the sound bank, its
// volume, pitch, loop and mute. With spatialBlend 1 it is heard from the
// object's position; changes to the fields take effect on the next frame.
#include <string>
#include <string_view>

#include "platform/audio/AudioOutput.h"
#include "platform/engine/Component.h"

namespace eng {

class AudioSource : public Component {
public:
    std::string clip;  // a sound name of the bank
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    float spatialBlend = 0.0f;  // 0 heard flat, 1 from the object's position
    float minDistance = 5.0f;
    float maxDistance = 150.0f;

    void Play();
    void Stop();
    bool isPlaying() const;
    // Plays another sound once from this source, beside the clip; Stop ends it too.
    void PlayOneShot(std::string_view name, float volumeScale = 1.0f);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    VoiceId voice_ = kNoVoice;
};

}  // namespace eng
