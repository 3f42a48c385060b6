#pragma once
// The headless output: hears nothing, remembers every voice started so tests
// (and the headless report) can read what played, how loud, when and where.
// A one-shot voice plays for its clip length over the pitch, in real time.
#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace eng {

struct PlayedSound {
    VoiceId voice = kNoVoice;
    std::string name;
    std::string category;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool positional = false;
    Vector3 position{0.0f};
    float time = 0.0f;        // game time when it started
    double realtime = 0.0;    // real time when it started
    bool mutedAtStart = false;  // master or voice mute was on
    bool stopped = false;
    double length = 0.0;      // seconds of the clip
};

class RecordingAudioOutput : public AudioOutput {
public:
    VoiceId Start(const PcmClip& clip, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    void Change(VoiceId voice, const VoiceSettings& settings) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetMute(bool muted) override { muted_ = muted; }

    bool muted() const { return muted_; }
    const std::vector<PlayedSound>& played() const { return played_; }
    // The entry of a voice, or nullptr.
    const PlayedSound* Find(VoiceId voice) const;
    // How many times `name` was started.
    int Count(std::string_view name) const;
    // The latest start of `name`, or nullptr.
    const PlayedSound* Last(std::string_view name) const;
    // Names of the voices still playing, in start order.
    std::vector<std::string> Playing() const;
    void Clear() { played_.clear(); }

private:
    PlayedSound* FindMutable(VoiceId voice);

    std::vector<PlayedSound> played_;
    VoiceId next_ = 1;
    bool muted_ = false;
};

}  // namespace eng
