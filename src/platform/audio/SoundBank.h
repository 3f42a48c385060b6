#pragma once
// The game's sounds, synthesised in memory from the sound table: horns as
// chords of tones with harmonics, telolet melodies on air trumpets
// (TeloletHorns), hisses and rain from filtered noise, chimes, bells, and the
// children's chant and cheer in formant voices (CrowdVoices).
// No audio files are read.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/audio/PcmClip.h"

namespace eng {

class SoundBank {
public:
    static constexpr int32_t kSampleRate = 22050;

    // The process's bank, synthesised on first use (at start-up) and kept.
    static const SoundBank& Shared();
    // A fresh bank of every sound in the table.
    static SoundBank Synthesise(int32_t sampleRate = kSampleRate);

    const PcmClip* Find(std::string_view name) const;
    const std::vector<PcmClip>& clips() const { return clips_; }
    double synthesisMilliseconds() const { return milliseconds_; }

private:
    std::vector<PcmClip> clips_;  // in table order
    double milliseconds_ = 0.0;
};

}  // namespace eng
