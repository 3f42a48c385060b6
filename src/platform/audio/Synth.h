#pragma once
// A small additive synthesiser that renders into a float buffer: tones from
// harmonic wavetables with glide and vibrato, band-limited noise, struck bells
// and clicks, each under an attack/release envelope. A looping buffer wraps
// what runs past its end onto its start, so the loop has no seam.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "platform/audio/PcmClip.h"

namespace eng {

struct Envelope {
    float attack = 0.01f;   // seconds to full level
    float release = 0.05f;  // seconds back to silence at the end
    float decay = 0.0f;     // time constant of an exponential fall after the attack; 0 holds
};

struct ToneShape {
    float freq = 440.0f;
    float glideTo = 0.0f;        // end frequency; 0 keeps freq
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;   // fraction of the frequency
};

class Synth {
public:
    Synth(int32_t sampleRate, float seconds, bool loop, uint32_t seed);

    // Harmonic k+1 has weight harmonics[k].
    void Tone(float start, float duration, const ToneShape& shape, float amp, std::span<const float> harmonics,
              const Envelope& env);
    void Tone(float start, float duration, const ToneShape& shape, float amp, std::initializer_list<float> harmonics,
              const Envelope& env) {
        Tone(start, duration, shape, amp, std::span<const float>(harmonics.begin(), harmonics.size()), env);
    }
    // Noise kept between lowCut and highCut Hz.
    void Noise(float start, float duration, float amp, float lowCut, float highCut, const Envelope& env);
    // A struck bell or chime: a few inharmonic partials ringing down.
    void Bell(float start, float freq, float amp, float ring);
    // A short mechanical tick: a noise burst and a resonance.
    void Click(float start, float freq, float amp, float ring);

    // Adds a signal rendered elsewhere (a filtered voice) from `start` seconds on.
    void Mix(float start, std::span<const float> samples, float amp = 1.0f);

    // A deterministic uniform number, for scattering voices and drops.
    float Uniform(float lo, float hi);
    float seconds() const;
    int32_t rate() const { return rate_; }
    // Scales to `peak` of full range and converts to 16-bit.
    PcmClip Finish(std::string_view name, std::string_view category, float peak = 0.85f) const;

private:
    void Add(int64_t index, float value);
    float Gain(float t, float duration, const Envelope& env) const;
    float NextNoise();

    int32_t rate_;
    bool loop_;
    uint32_t state_;
    std::vector<float> buf_;
};

}  // namespace eng
