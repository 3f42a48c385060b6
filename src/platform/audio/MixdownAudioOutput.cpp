/*
 * Adds a software mixer to the recording output. Start, Stop and Change forward to the base class
 * first and then keep a parallel list of tracks under the same voice ids; Mix advances those
 * tracks and sums them into a growing mono buffer. The sum is not clamped, so loud overlaps can
 * exceed 1.
 */
#include "platform/audio/MixdownAudioOutput.h"

#include <algorithm>

namespace eng {

VoiceId MixdownAudioOutput::Start(const PcmClip& clip, const VoiceSettings& s) {
    const VoiceId id = RecordingAudioOutput::Start(clip, s);
    // The track keeps the clip's address, so the clip must outlive it.
    tracks_.push_back(Track{id, &clip, 0.0, s.volume, s.pitch, s.loop, s.mute});
    return id;
}

void MixdownAudioOutput::Stop(VoiceId voice) {
    RecordingAudioOutput::Stop(voice);
    std::erase_if(tracks_, [voice](const Track& t) { return t.voice == voice; });
}

void MixdownAudioOutput::Change(VoiceId voice, const VoiceSettings& s) {
    RecordingAudioOutput::Change(voice, s);
    for (Track& t : tracks_)
        if (t.voice == voice) {
            t.volume = s.volume;
            t.pitch = s.pitch;
            t.mute = s.mute;
        }
}

void MixdownAudioOutput::Mix(double seconds) {
    // The fraction carries over so that frames lose no time: 1/60 s at 22050 Hz is 367.5 samples,
    // so one call mixes 367 and the next 368.
    owed_ += std::max(0.0, seconds) * rate_;
    const auto count = static_cast<size_t>(owed_);
    owed_ -= static_cast<double>(count);
    const size_t first = mix_.size();
    mix_.resize(first + count, 0.0f);
    for (Track& t : tracks_) {
        const auto& samples = t.clip->samples;
        const auto n = static_cast<double>(samples.size());
        if (samples.empty()) continue;
        // The floor on pitch keeps a track moving, so a one-shot ends even at pitch 0.
        const double step = static_cast<double>(std::max(0.01f, t.pitch)) * t.clip->sampleRate / rate_;
        // A muted track still advances below, so it is in the right place when unmuted.
        const float gain = muted() || t.mute ? 0.0f : std::clamp(t.volume, 0.0f, 1.0f) / 32768.0f;
        for (size_t i = first; i < first + count; ++i) {
            if (t.position >= n) {
                if (!t.loop) break;
                t.position -= n * static_cast<double>(static_cast<int64_t>(t.position / n));
            }
            // Linear interpolation between neighbours; a loop's last sample leads into its first.
            const auto at = static_cast<size_t>(t.position);
            const float f = static_cast<float>(t.position - static_cast<double>(at));
            const float a = samples[at];
            const float b = at + 1 < samples.size() ? samples[at + 1] : (t.loop ? samples[0] : 0.0f);
            mix_[i] += gain * (a + (b - a) * f);
            t.position += step;
        }
    }
    std::erase_if(tracks_, [](const Track& t) { return !t.loop && t.position >= static_cast<double>(t.clip->samples.size()); });
}

}  // namespace eng
