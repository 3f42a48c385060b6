#pragma once
// The engine's sound service: owns the output (the recording sink unless the
// desktop installs its mixer), knows which voice plays which named sound and
// category, and each frame keeps sound sources' voices in step with their
// volume, pitch, mute and position relative to the listener.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/RecordingAudioOutput.h"
#include "platform/audio/SoundBank.h"
#include "platform/engine/Subsystem.h"

namespace eng {

class AudioSource;
class AudioListener;

class AudioSystem : public Subsystem {
public:
    // One-shot sounds played at a position fall off past this distance...
    static constexpr float kMinDistance = 5.0f;
    // ...and are silent beyond this one.
    static constexpr float kMaxDistance = 150.0f;

    AudioSystem();
    ~AudioSystem() override;

    // Replaces the output; voices of the old one are stopped.
    void SetOutput(std::unique_ptr<AudioOutput> output);
    AudioOutput& output() { return *output_; }
    // The recording sink when no other output is installed, else nullptr.
    RecordingAudioOutput* recording() { return recording_; }
    const SoundBank& bank() const { return *bank_; }

    // Named sounds. An unknown name logs a line and plays nothing (kNoVoice).
    VoiceId Play(std::string_view name, float volume = 1.0f);
    VoiceId PlayAt(std::string_view name, Vector3 position, float volume = 1.0f);
    void Stop(std::string_view name);
    void StopVoice(VoiceId voice);
    void StopCategory(std::string_view category);
    void StopAll();
    bool IsPlaying(std::string_view name) const;
    bool IsVoicePlaying(VoiceId voice) const;

    void SetMute(bool muted);
    bool IsMuted() const { return muted_; }

    // Gain and pan of a sound at `position` heard by the current listener.
    void Spatialise(Vector3 position, float minDistance, float maxDistance, float& gain, float& pan) const;

    // Used by AudioSource and AudioListener.
    VoiceId StartSource(AudioSource& source, const PcmClip& clip, float volumeScale, bool oneShot);
    void ForgetSource(AudioSource& source);
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);

    void Render() override;

private:
    struct Voice {
        VoiceId id = kNoVoice;
        const PcmClip* clip = nullptr;
        AudioSource* source = nullptr;  // followed each frame, unless one-shot
        float volumeScale = 1.0f;
        bool oneShot = true;
        VoiceSettings last;  // as the output last heard them
    };
    VoiceId Start(const PcmClip& clip, const VoiceSettings& settings, AudioSource* source, float volumeScale,
                  bool oneShot);
    // Where the listener is, read once per use rather than once per voice.
    struct Ear {
        bool present = false;
        Vector3 position{0.0f};
        Vector3 right{1.0f, 0.0f, 0.0f};
    };
    Ear CurrentEar() const;
    static void Spatialise(const Ear& ear, Vector3 position, float minDistance, float maxDistance, float& gain, float& pan);
    VoiceSettings SourceSettings(const AudioSource& source, float volumeScale, const Ear& ear) const;
    void StopMatching(std::string_view name, std::string_view category);

    const SoundBank* bank_;
    std::unique_ptr<AudioOutput> output_;
    RecordingAudioOutput* recording_ = nullptr;
    std::vector<Voice> voices_;
    std::vector<AudioListener*> listeners_;
    bool muted_ = false;
};

}  // namespace eng
