#include "platform/audio/Voice.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kCoefficientStep = 8;       // samples between formant coefficient updates
constexpr float kF4 = 4100.0f, kB4 = 350.0f;
constexpr float kRelease = 0.06f;         // seconds of an open syllable's fade
constexpr float kStopRelease = 0.015f;    // a "t" cuts the vowel short
constexpr float kBurstSeconds = 0.012f, kAspirateUntil = 0.03f;  // a "t": burst, then breath before the voice
constexpr float kBreathOnset = 0.07f;     // an "h": breath alone before the voice comes in
constexpr float kGlideIn = 0.2f;          // fraction of the syllable that "l" and "y" take to reach the vowel
constexpr float kNasalFrom = 0.62f;       // fraction of an "m" syllable where the lips close
constexpr float kNasalLevel = 0.35f;      // the hum of a closed "m" against the open vowel
// Sound leaving the lips rises 6 dB an octave: a shout's brightness. The gain
// keeps the burst of a "t" in proportion to the radiated voice.
constexpr float kRadiation = 0.9f, kRadiationGain = 4.0f;

// Sawtooth corrected near its jump, so high voices do not alias into a hiss.
float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// A two-pole resonance with unity gain at 0 Hz, as in a cascade formant synthesiser.
struct Resonator {
    float a = 1.0f, b = 0.0f, c = 0.0f, y1 = 0.0f, y2 = 0.0f;
    void Tune(float freq, float bandwidth, float rate) {
        const float r = std::exp(-kPi * bandwidth / rate);
        c = -r * r;
        b = 2.0f * r * std::cos(2.0f * kPi * std::min(freq, rate * 0.45f) / rate);
        a = 1.0f - b - c;
    }
    float Run(float x) {
        const float y = a * x + b * y1 + c * y2;
        y2 = y1;
        y1 = y;
        return y;
    }
};

Formants Mix(const Formants& a, const Formants& b, float t) {
    return {a.f1 + (b.f1 - a.f1) * t, a.f2 + (b.f2 - a.f2) * t, a.f3 + (b.f3 - a.f3) * t};
}

float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// The vocal tract's shape at fraction u of the syllable.
Formants TractAt(const Syllable& s, float u) {
    Formants f = s.vowel;
    if (s.vowelEnd.f1 > 0.0f) f = Mix(s.vowel, s.vowelEnd, Smooth(std::clamp((u - 0.25f) / 0.6f, 0.0f, 1.0f)));
    if (s.onset == Onset::L || s.onset == Onset::Y) {
        const Formants& from = s.onset == Onset::L ? ChildVowel::L : ChildVowel::I;
        f = Mix(from, f, Smooth(std::clamp(u / kGlideIn, 0.0f, 1.0f)));
    }
    if (s.coda == Coda::M) f = Mix(f, ChildVowel::M, Smooth(std::clamp((u - kNasalFrom) / 0.12f, 0.0f, 1.0f)));
    return f;
}

}  // namespace

void Sing(Synth& synth, const Syllable& s, const VoiceCharacter& voice) {
    const float rate = static_cast<float>(synth.rate());
    const int count = static_cast<int>(s.duration * rate);
    if (count <= 0) return;
    std::vector<float> out(static_cast<size_t>(count), 0.0f);
    Resonator f1, f2, f3, f4, burstFilter;
    f4.Tune(kF4 * voice.tract, kB4, rate);
    burstFilter.Tune(4500.0f, 2500.0f, rate);
    const float voiceFrom = s.onset == Onset::T ? kAspirateUntil : s.onset == Onset::H ? kBreathOnset : 0.0f;
    const float release = s.coda == Coda::T ? kStopRelease : kRelease;
    const float attack = s.onset == Onset::Vowel ? 0.035f : 0.02f;
    const float glide = s.pitchEnd > 0.0f ? s.pitchEnd / s.pitch : 1.0f;
    float phase = synth.Uniform(0.0f, 1.0f), vibrato = synth.Uniform(0.0f, 1.0f), drift = 0.0f, driftTarget = 0.0f;
    float dt = 0.0f;   // the buzz's phase step
    float hum = 0.0f;  // the nasal's low-passed murmur
    float lastTract = 0.0f;  // for the lips' radiation, which lifts the highs
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate, u = t / s.duration;
        if (i % kCoefficientStep == 0) {
            const Formants f = TractAt(s, u);
            f1.Tune(f.f1 * voice.tract, 90.0f + 0.06f * f.f1, rate);
            f2.Tune(f.f2 * voice.tract, 120.0f + 0.05f * f.f2, rate);
            f3.Tune(f.f3 * voice.tract, 200.0f, rate);
            if (i % (kCoefficientStep * 64) == 0) driftTarget = synth.Uniform(-voice.wander, voice.wander);
        }
        drift += (driftTarget - drift) * 0.0005f;
        vibrato += voice.vibratoHz / rate;
        if (vibrato >= 1.0f) vibrato -= 1.0f;
        // The pitch moves slowly: worked out with the formants, not every sample.
        if (i % kCoefficientStep == 0) {
            const float pitch = s.pitch * std::pow(glide, u) * (1.0f + s.lift * std::sin(kPi * u)) *
                                (1.0f + drift + voice.vibratoDepth * std::sin(2.0f * kPi * vibrato));
            dt = std::min(pitch / rate, 0.5f);
        }
        phase += dt;
        if (phase >= 1.0f) phase -= 1.0f;
        const float buzz = 1.0f - 2.0f * phase + PolyBlep(phase, dt);  // falling saw: the glottis closing
        const float noise = synth.Uniform(-1.0f, 1.0f);

        float voicing = std::clamp((t - voiceFrom) / attack, 0.0f, 1.0f);
        voicing *= std::clamp((s.duration - t) / release, 0.0f, 1.0f);
        float breath = voice.breath * voicing * (phase < 0.4f ? 1.0f : 0.4f);
        if (t < voiceFrom && t > kBurstSeconds) breath = 0.5f * (1.0f - t / std::max(voiceFrom, 1e-3f)) + 0.1f;
        float tract = f4.Run(f3.Run(f2.Run(f1.Run(voicing * buzz + breath * noise))));
        if (s.coda == Coda::M) {
            const float closed = Smooth(std::clamp((u - kNasalFrom) / 0.12f, 0.0f, 1.0f));
            hum += 0.12f * (tract - hum);
            tract = tract * (1.0f - closed) + hum * closed * kNasalLevel * 3.0f;
        }
        float burst = 0.0f;
        if (s.onset == Onset::T && t < kBurstSeconds) burst = burstFilter.Run(noise) * 2.0f * (1.0f - t / kBurstSeconds);
        if (s.coda == Coda::T && s.duration - t < kBurstSeconds * 1.5f) burst = burstFilter.Run(noise) * 0.6f;
        const float radiated = tract - kRadiation * lastTract;
        lastTract = tract;
        out[static_cast<size_t>(i)] = s.loudness * (radiated * kRadiationGain + burst);
    }
    synth.Mix(s.start, out);
}

}  // namespace eng
