#pragma once
// Sound output through SDL_mixer: each voice plays on a mixer channel, and a
// sound's category is the channel's group. Clips are converted to the
// device's format once, and again for each pitch step they are played at.
// Looping clips (engines, rain) are resampled on the mixer's thread instead,
// so their pitch follows smoothly and the loop never restarts.
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/LoopResampler.h"

struct Mix_Chunk;

namespace eng {

class MixerOutput : public AudioOutput {
public:
    static constexpr int kChannels = 32;
    // Pitch is applied by resampling, in steps of this size.
    static constexpr float kPitchStep = 0.05f;

    MixerOutput() = default;
    ~MixerOutput() override;

    // Opens the sound device; false and a log line when there is none.
    bool Open();
    bool isOpen() const { return open_; }

    VoiceId Start(const PcmClip& clip, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    void Change(VoiceId voice, const VoiceSettings& settings) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetMute(bool muted) override;

    // The channel group of a category (stable while the output lives).
    int GroupOf(const std::string& category);
    // Stops every channel of a category's group.
    void StopGroup(const std::string& category);

private:
    struct Channel {
        VoiceId voice = kNoVoice;
        const PcmClip* clip = nullptr;
        int pitchStep = 0;
        bool resampled = false;  // a loop played through LoopVoice
        VoiceSettings settings;
    };
    // What the mixer thread reads to play a looping voice. The clip is set
    // before the channel starts; the step changes with the pitch.
    struct LoopVoice {
        const PcmClip* clip = nullptr;
        LoopCursor cursor;
        std::atomic<double> step{1.0};
        int channels = 2;
    };
    static void LoopEffect(int channel, void* stream, int len, void* udata);
    VoiceId StartLoop(const PcmClip& clip, const VoiceSettings& settings);
    double LoopStep(const PcmClip& clip, float pitch) const;
    struct ChunkDeleter {
        void operator()(Mix_Chunk* c) const;
    };
    Mix_Chunk* ChunkFor(const PcmClip& clip, int pitchStep);
    int ChannelOf(VoiceId voice) const;
    void Apply(int channel, const VoiceSettings& settings);
    static int PitchStep(float pitch);

    bool open_ = false;
    bool muted_ = false;
    int deviceRate_ = 44100;
    int deviceChannels_ = 2;
    unsigned short deviceFormat_ = 0;
    VoiceId next_ = 1;
    std::vector<Channel> channels_;
    std::unique_ptr<LoopVoice[]> loops_;
    std::unique_ptr<Mix_Chunk, ChunkDeleter> silence_;  // what a resampled loop's channel plays
    std::map<std::pair<const PcmClip*, int>, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;
    std::map<std::string, int> groups_;
};

}  // namespace eng
