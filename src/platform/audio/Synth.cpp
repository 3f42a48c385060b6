/*
 * Sums tones, filtered noise, bells and clicks into one float buffer, which Finish scales to
 * 16-bit samples. Tone and Noise do the generating, Bell and Click are built from them, and all of
 * them write through Add, which handles the end of the buffer. Noise and Uniform draw from one
 * random state, so for a given seed the order of calls decides the result.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng {

namespace {

constexpr float kTwoPi = 6.28318530718f;
// A power of two, so that `& (kTable - 1)` wraps an index.
constexpr int kTable = 2048;

const std::array<float, kTable>& SineTable() {
    static const std::array<float, kTable> table = [] {
        std::array<float, kTable> t{};
        for (int i = 0; i < kTable; ++i) t[static_cast<size_t>(i)] = std::sin(kTwoPi * static_cast<float>(i) / kTable);
        return t;
    }();
    return table;
}

// Reads a one-cycle table at phase 0..1 with linear interpolation.
float Lookup(const std::array<float, kTable>& table, float phase) {
    const float x = phase * kTable;
    const int i = static_cast<int>(x);
    const float f = x - static_cast<float>(i);
    const float a = table[static_cast<size_t>(i & (kTable - 1))];
    const float b = table[static_cast<size_t>((i + 1) & (kTable - 1))];
    return a + (b - a) * f;
}

// The envelope stepped sample by sample, so no exp() per sample.
class EnvelopeRun {
public:
    // Attack and release are at least one sample long so that Next never divides by zero. `fall_`
    // is the per-sample factor that brings the level to 1/e after `decay` seconds; a decay of 0
    // holds it at 1.
    EnvelopeRun(const Envelope& e, float duration, int32_t rate)
        : attack_(std::max(1, static_cast<int>(e.attack * static_cast<float>(rate)))),
          releaseStart_(static_cast<int>((duration - e.release) * static_cast<float>(rate))),
          release_(std::max(1, static_cast<int>(e.release * static_cast<float>(rate)))),
          fall_(e.decay > 0.0f ? std::exp(-1.0f / (e.decay * static_cast<float>(rate))) : 1.0f) {}

    // Decay begins only after the attack, and the release multiplies whatever level is left. Even
    // with an attack of 0 the first sample is 0, which costs a tone nothing because its wave
    // starts at zero.
    float Next() {
        float g = n_ < attack_ ? static_cast<float>(n_) / static_cast<float>(attack_) : level_;
        if (n_ >= attack_) level_ *= fall_;
        if (n_ >= releaseStart_)
            g *= std::max(0.0f, 1.0f - static_cast<float>(n_ - releaseStart_) / static_cast<float>(release_));
        ++n_;
        return g;
    }

private:
    int attack_, releaseStart_, release_;
    float fall_;
    float level_ = 1.0f;
    int n_ = 0;
};

}  // namespace

// A seed of 0 would leave the xorshift in NextNoise stuck at 0, hence the 1. The buffer has at
// least one sample, which the modulo in Add needs.
Synth::Synth(int32_t sampleRate, float seconds, bool loop, uint32_t seed)
    : rate_(sampleRate), loop_(loop), state_(seed ? seed : 1u),
      buf_(static_cast<size_t>(std::max(1.0f, seconds * static_cast<float>(sampleRate))), 0.0f) {}

float Synth::seconds() const { return static_cast<float>(buf_.size()) / static_cast<float>(rate_); }

// In a loop a tail past the end wraps: with 22050 samples, index 22100 adds to 50. In a one-shot
// it is dropped.
void Synth::Add(int64_t index, float value) {
    const auto n = static_cast<int64_t>(buf_.size());
    if (loop_ && index >= n) index %= n;
    if (index >= 0 && index < n) buf_[static_cast<size_t>(index)] += value;
}

float Synth::NextNoise() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

void Synth::Mix(float start, std::span<const float> samples, float amp) {
    const auto first = static_cast<int64_t>(start * static_cast<float>(rate_));
    for (size_t i = 0; i < samples.size(); ++i) Add(first + static_cast<int64_t>(i), amp * samples[i]);
}

float Synth::Uniform(float lo, float hi) { return lo + (hi - lo) * (NextNoise() * 0.5f + 0.5f); }

// Builds one cycle of the waveform from the harmonic weights, then reads it at a moving pitch.
// Dividing by the sum of the weights keeps the peak within `amp` however many harmonics are given.
void Synth::Tone(float start, float duration, const ToneShape& shape, float amp, std::span<const float> harmonics,
                 const Envelope& env) {
    const auto& sine = SineTable();
    std::array<float, kTable> wave{};
    float total = 0.0f;
    size_t k = 1;
    for (float w : harmonics) {
        // Harmonic k at step i is the sine table at k*i, wrapped: no sin() calls.
        if (w != 0.0f)
            for (size_t i = 0; i < kTable; ++i) wave[i] += w * sine[(k * i) & (kTable - 1)];
        total += std::fabs(w);
        ++k;
    }
    if (total <= 0.0f) return;
    const float rate = static_cast<float>(rate_);
    const int count = static_cast<int>(duration * rate);
    const int64_t first = static_cast<int64_t>(start * rate);
    // A constant ratio per sample makes the glide even in musical pitch: 95 Hz to 60 Hz passes
    // about 75.5 Hz halfway, not 77.5.
    const float glide = shape.glideTo > 0.0f
                            ? std::pow(shape.glideTo / shape.freq, 1.0f / static_cast<float>(std::max(1, count)))
                            : 1.0f;
    EnvelopeRun envelope(env, duration, rate_);
    float freq = shape.freq, phase = 0.0f, vibPhase = 0.0f;
    const float invRate = 1.0f / rate, vibStep = shape.vibratoHz / rate;
    for (int i = 0; i < count; ++i) {
        const float f = freq * (1.0f + shape.vibratoDepth * Lookup(sine, vibPhase));
        Add(first + i, amp / total * envelope.Next() * Lookup(wave, phase));
        // Steps stay below one cycle, so one subtraction wraps them.
        phase += f * invRate;
        if (phase >= 1.0f) phase -= 1.0f;
        vibPhase += vibStep;
        if (vibPhase >= 1.0f) vibPhase -= 1.0f;
        freq *= glide;
    }
}

void Synth::Noise(float start, float duration, float amp, float lowCut, float highCut, const Envelope& env) {
    const float rate = static_cast<float>(rate_);
    const float lowA = 1.0f - std::exp(-kTwoPi * lowCut / rate);
    // The upper cut stays below half the sample rate: at 22050 Hz, 10000 becomes 9922.5.
    const float highA = 1.0f - std::exp(-kTwoPi * std::min(highCut, rate * 0.45f) / rate);
    const int count = static_cast<int>(duration * rate);
    const int64_t first = static_cast<int64_t>(start * rate);
    EnvelopeRun envelope(env, duration, rate_);
    // Two one-pole stages each way keep the band reasonably narrow.
    float h1 = 0, h2 = 0, l1 = 0, l2 = 0;
    // Narrow bands keep less of the noise's energy, so they are raised more: 20 to 180 Hz at 22050
    // Hz gives sqrt(11025 / 160), about 8.3. The floor of 50 limits the gain.
    const float makeUp = std::sqrt(rate * 0.5f / std::max(50.0f, highCut - lowCut));
    for (int i = 0; i < count; ++i) {
        const float x = NextNoise();
        h1 += highA * (x - h1);
        h2 += highA * (h1 - h2);
        l1 += lowA * (h2 - l1);
        l2 += lowA * (l1 - l2);
        Add(first + i, amp * makeUp * envelope.Next() * (h2 - l2));
    }
}

void Synth::Bell(float start, float freq, float amp, float ring) {
    static constexpr std::array<float, 5> ratio = {1.0f, 2.0f, 2.76f, 4.07f, 5.40f};
    static constexpr std::array<float, 5> weight = {1.0f, 0.5f, 0.45f, 0.25f, 0.18f};
    for (size_t p = 0; p < ratio.size(); ++p) {
        // Partials near or above half the sample rate are skipped to avoid aliasing: 1975.5 * 5.40
        // is about 10668 Hz, over the limit of 9922.5 at 22050 Hz.
        if (freq * ratio[p] > static_cast<float>(rate_) * 0.45f) continue;
        const float r = ring / (1.0f + static_cast<float>(p) * 0.6f);
        Tone(start, ring * 4.0f, ToneShape{freq * ratio[p]}, amp * weight[p], {1.0f}, Envelope{0.002f, 0.02f, r});
    }
}

void Synth::Click(float start, float freq, float amp, float ring) {
    Noise(start, 0.004f, amp * 0.6f, 500.0f, 8000.0f, Envelope{0.0005f, 0.002f});
    Tone(start, ring * 5.0f, ToneShape{freq}, amp, {1.0f, 0.3f}, Envelope{0.0005f, 0.005f, ring});
}

PcmClip Synth::Finish(std::string_view name, std::string_view category, float peak) const {
    PcmClip clip;
    clip.name = std::string(name);
    clip.category = std::string(category);
    clip.loop = loop_;
    clip.sampleRate = rate_;
    float most = 0.0f;
    for (float v : buf_) most = std::max(most, std::fabs(v));
    // The loudest sample lands on `peak` of full scale, so quiet and loud recipes come out with
    // the same peak. A silent buffer gets scale 0 instead of a division by zero.
    const float scale = most > 0.0f ? peak * 32767.0f / most : 0.0f;
    clip.samples.resize(buf_.size());
    for (size_t i = 0; i < buf_.size(); ++i)
        clip.samples[i] = static_cast<int16_t>(std::lround(std::clamp(buf_[i] * scale, -32767.0f, 32767.0f)));
    return clip;
}

}  // namespace eng
