#pragma once
// Where voices are heard: the desktop mixer, or the recording sink when
// headless. The audio system decides what plays; an output only mixes.
#include <cstdint>
#include <string_view>

#include "platform/audio/PcmClip.h"
#include "platform/engine/Math.h"

namespace eng {

using VoiceId = uint32_t;  // 0 is no voice
inline constexpr VoiceId kNoVoice = 0;

struct VoiceSettings {
    float volume = 1.0f;  // 0..1, distance fall-off already applied
    float pan = 0.0f;     // -1 left .. 1 right
    float pitch = 1.0f;   // playback-rate factor
    bool loop = false;
    bool mute = false;    // this voice only
    bool positional = false;
    Vector3 position{0.0f};  // world position when positional
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts `clip` (which outlives the voice); returns kNoVoice when it cannot.
    virtual VoiceId Start(const PcmClip& clip, const VoiceSettings& settings) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // New volume, pan, pitch or mute for a voice that is still playing.
    virtual void Change(VoiceId voice, const VoiceSettings& settings) = 0;
    // False once a one-shot voice has run out or been stopped.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Silences every voice without stopping any.
    virtual void SetMute(bool muted) = 0;
};

}  // namespace eng
