#pragma once
// The headless sink that also listens: besides keeping the record of every
// voice, it plays them (mono, at the bank's rate, pan ignored) into a buffer
// as the caller advances it, so a test can measure what a player would hear:
// how loud, at what pitch, when. Call Mix(deltaTime) after each frame.
#include <cstdint>
#include <vector>

#include "platform/audio/RecordingAudioOutput.h"
#include "platform/audio/SoundBank.h"

namespace eng {

class MixdownAudioOutput : public RecordingAudioOutput {
public:
    explicit MixdownAudioOutput(int32_t sampleRate = SoundBank::kSampleRate) : rate_(sampleRate) {}

    VoiceId Start(const PcmClip& clip, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    void Change(VoiceId voice, const VoiceSettings& settings) override;

    // Plays `seconds` more of every voice onto the end of the mix (full scale is 1).
    void Mix(double seconds);
    const std::vector<float>& mix() const { return mix_; }
    int32_t sampleRate() const { return rate_; }

private:
    struct Track {
        VoiceId voice = kNoVoice;
        const PcmClip* clip = nullptr;
        double position = 0.0;  // in samples of the clip
        float volume = 1.0f, pitch = 1.0f;
        bool loop = false, mute = false;
    };

    int32_t rate_;
    std::vector<Track> tracks_;
    std::vector<float> mix_;
    double owed_ = 0.0;  // part of a sample not yet mixed
};

}  // namespace eng
