/*
 * Renders one of a fixed table of melodies to a 16-bit clip by synthesising each note as a pair of
 * slightly detuned horns. Rendering walks the chosen melody's notes, turns beats into seconds and
 * semitone steps into Hz, and sounds both members of the pair for each step that is not a rest.
 * Each horn call builds its samples in a private buffer and mixes them into the Synth shared by
 * the whole melody, so overlapping notes simply add up. Levels stay relative until the final peak
 * scaling.
 */
#include "platform/audio/TeloletHorns.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kScoop = 0.05f;          // the note starts this fraction flat...
constexpr float kScoopSeconds = 0.025f;  // ...and reaches pitch over this time constant
constexpr float kAttack = 0.018f, kRelease = 0.035f;
constexpr float kDuty = 0.25f;           // the reed is open a quarter of each cycle
constexpr float kDrive = 2.0f;           // how hard the reed is driven into its blare
constexpr float kBellHz = 1400.0f, kBellWidth = 900.0f;  // the bell's flare lifts the upper harmonics
constexpr float kTwinCents = 6.0f;       // the second trumpet of a note, a little sharp
constexpr float kTwinLag = 0.006f;       // and a little late
constexpr float kFlutterHz = 6.5f, kFlutter = 0.0025f;  // the reed's waver
constexpr int kPitchStep = 8;            // samples between pitch updates: the scoop and waver are slow
constexpr float kLegato = 0.96f;         // of a note's beats the trumpet sounds; the valves cut between notes

// Rounds off the saw's jump over one sample either side of the wrap. `t` is a phase in 0..1 and
// `dt` its step per sample; a step of at most 0.5 keeps the two windows from overlapping.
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

// A soft clip shaped like tanh (Pade), cheap enough for every sample.
float SoftClip(float x) {
    // At 3 the fraction gives exactly 1 (3 * 36 / 108); past that it would keep growing, so the
    // input is held there.
    x = std::clamp(x, -3.0f, 3.0f);
    return x * (27.0f + x * x) / (27.0f + 9.0f * x * x);
}

float Saw(float phase, float dt) { return 2.0f * phase - 1.0f - PolyBlep(phase, dt); }

using Note = TeloletHorns::Note;
constexpr float R = TeloletHorns::kRest;

}  // namespace

// Out-of-range indices give the first or last melody. Each entry is base Hz, seconds per beat,
// then notes as step, beats and an optional second step.
const TeloletHorns::Melody& TeloletHorns::Get(int index) {
    static const std::array<Melody, kMelodies> m = {{
        {349.2f, 0.20f, {{0, 1}, {4, 1}, {7, 2}, {0, 1}, {4, 1}, {7, 2}, {12, 1}, {7, 1}, {4, 1}, {0, 3, 7}}},
        {392.0f, 0.22f, {{7, 1}, {5, 1}, {4, 1}, {2, 1}, {0, 2}, {R, 1}, {0, 1}, {4, 1}, {7, 1}, {12, 3}}},
        {329.6f, 0.18f, {{0, 1}, {0, 1}, {7, 1}, {7, 1}, {9, 1}, {9, 1}, {7, 2}, {5, 1}, {5, 1}, {4, 1}, {4, 1},
                         {2, 1}, {2, 1}, {0, 2}}},
        {293.7f, 0.22f, {{0, 1}, {3, 1}, {7, 1}, {10, 1}, {12, 2}, {10, 1}, {7, 1}, {3, 1}, {0, 3, 7}}},
        {370.0f, 0.17f, {{12, 1}, {11, 1}, {12, 1}, {7, 1}, {4, 1}, {7, 1}, {0, 3}, {R, 1}, {12, 1}, {11, 1},
                         {12, 1}, {7, 3}}},
        {311.1f, 0.20f, {{0, 2}, {5, 2}, {9, 2}, {12, 4, 5}, {9, 1}, {12, 3}}},
        {440.0f, 0.17f, {{4, 1}, {4, 1}, {4, 2}, {4, 1}, {4, 1}, {4, 2}, {4, 1}, {7, 1}, {0, 1}, {2, 1}, {4, 4}}},
        {261.6f, 0.16f, {{0, 1}, {2, 1}, {4, 1}, {5, 1}, {7, 2}, {7, 2}, {9, 1}, {9, 1}, {9, 1}, {9, 1}, {7, 4, 0}}},
        {277.2f, 0.20f, {{7, 1}, {12, 1}, {7, 1}, {12, 1}, {7, 1}, {12, 1}, {16, 3}, {14, 1}, {12, 4}}},
        {392.0f, 0.24f, {{0, 1.5f}, {7, 0.5f}, {5, 1}, {4, 1}, {2, 1}, {0, 1}, {-5, 2}, {0, 4, 4}}},
        {329.6f, 0.25f, {{0, 0.5f}, {4, 0.5f}, {7, 0.5f}, {12, 0.5f}, {0, 0.5f}, {4, 0.5f}, {7, 0.5f}, {12, 0.5f},
                         {16, 3}, {12, 2}}},
        {349.2f, 0.18f, {{9, 1}, {7, 1}, {9, 1}, {12, 2}, {9, 1}, {7, 1}, {4, 2}, {2, 1}, {4, 1}, {0, 4, 4}}},
    }};
    return m[static_cast<size_t>(std::clamp(index, 0, kMelodies - 1))];
}

float TeloletHorns::Frequency(const Melody& m, float step) { return m.base * std::pow(2.0f, step / 12.0f); }

// Passing the note count gives the whole melody's length, since rests count too. In the first
// melody note 2 starts at (1 + 1) * 0.20 = 0.4 s.
float TeloletHorns::NoteStart(const Melody& m, size_t note) {
    float beats = 0.0f;
    for (size_t i = 0; i < note && i < m.notes.size(); ++i) beats += m.notes[i].beats;
    return beats * m.beat;
}

// `note` must be a valid index, unlike in NoteStart. A one-beat note at 0.20 s lasts 0.192 s,
// leaving 8 ms of silence.
float TeloletHorns::NoteLength(const Melody& m, size_t note) { return m.notes[note].beats * m.beat * kLegato; }

void TeloletHorns::Trumpet(Synth& s, float start, float duration, float freq, float amp) {
    const float rate = static_cast<float>(s.rate());
    const int count = static_cast<int>(duration * rate);
    if (count <= 0) return;
    std::vector<float> out(static_cast<size_t>(count), 0.0f);
    // The bell: a band-pass resonance (nothing at 0 Hz) added to the reed's own sound.
    const float r = std::exp(-kPi * kBellWidth / rate);
    const float b1 = 2.0f * r * std::cos(2.0f * kPi * kBellHz / rate), b2 = -r * r;
    float y1 = 0.0f, y2 = 0.0f, x1 = 0.0f, x2 = 0.0f, low = 0.0f;
    // The 0.4 cap takes over at sample rates below 16250 Hz, keeping the cutoff under half the
    // rate.
    const float lowA = 1.0f - std::exp(-2.0f * kPi * std::min(6500.0f, rate * 0.4f) / rate);
    // Random starting phases keep the paired horns from lining up identically; the draws advance
    // the Synth's seeded sequence, so their order affects the result.
    float phase = s.Uniform(0.0f, 1.0f), flutter = s.Uniform(0.0f, 1.0f), dt = 0.0f;
    const float norm = SoftClip(kDrive);
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate;
        flutter += kFlutterHz / rate;
        if (flutter >= 1.0f) flutter -= 1.0f;
        if (i % kPitchStep == 0) {
            const float pitch = freq * (1.0f - kScoop * std::exp(-t / kScoopSeconds)) *
                                (1.0f + kFlutter * std::sin(2.0f * kPi * flutter));
            // With the step capped at half a cycle, one subtraction is enough to wrap the phase.
            dt = std::min(pitch / rate, 0.5f);
        }
        phase += dt;
        if (phase >= 1.0f) phase -= 1.0f;
        float shifted = phase + kDuty;
        if (shifted >= 1.0f) shifted -= 1.0f;
        // Two saws a quarter cycle apart subtract to a pulse: 1.5 for a quarter of the cycle and
        // -0.5 for the rest, averaging zero.
        const float pulse = Saw(phase, dt) - Saw(shifted, dt);
        const float reed = 0.7f * pulse + 0.3f * Saw(phase, dt);
        const float env = std::min(1.0f, t / kAttack) * std::clamp((duration - t) / kRelease, 0.0f, 1.0f);
        // The envelope goes in before the clipper, so the tone grows harsher as the note swells
        // instead of only louder.
        const float blare = SoftClip(kDrive * reed * env) / norm;
        const float bell = (1.0f - r) * (blare - x2) + b1 * y1 + b2 * y2;
        // The older sample must be saved before the newer one is overwritten.
        x2 = x1;
        x1 = blare;
        y2 = y1;
        y1 = bell;
        low += lowA * (0.55f * blare + 2.2f * bell - low);
        out[static_cast<size_t>(i)] = amp * low;
    }
    s.Mix(start, out);
    // The rush of air as the valve opens.
    s.Noise(start, std::min(0.06f, duration), amp * 0.08f, 2000.0f, 8000.0f, Envelope{0.004f, 0.04f});
}

PcmClip TeloletHorns::Render(int index, std::string_view name, std::string_view category, int32_t rate,
                             uint32_t seed) {
    const Melody& m = Get(index);
    const float total = NoteStart(m, m.notes.size());
    Synth s(rate, total + 0.1f, false, seed);
    for (size_t n = 0; n < m.notes.size(); ++n) {
        const Note& note = m.notes[n];
        const float at = NoteStart(m, n), length = NoteLength(m, n);
        for (float step : {note.step, note.with}) {
            // This skips both a silent note and an absent second trumpet.
            if (step == kRest) continue;
            const float f = Frequency(m, step);
            Trumpet(s, at, length, f, 1.0f);
            // Shortening by the lag makes both horns end together. At 349.2 Hz the twin plays
            // about 350.4 Hz, a slow beat of roughly 1.2 Hz.
            Trumpet(s, at + kTwinLag, length - kTwinLag, f * std::pow(2.0f, kTwinCents / 1200.0f), 0.6f);
        }
    }
    return s.Finish(name, category);
}

}  // namespace eng
