#include "platform/audio/CrowdVoices.h"

#include <cmath>

namespace eng {

namespace {

constexpr float kChantBase = 370.0f;   // Hz: children half singing, half shouting
constexpr float kOutOfTune = 2.5f;     // semitones either way a child may sit off the others
constexpr float kMostLag = 0.07f;      // seconds a child may trail the group

float Semitones(float base, float steps) { return base * std::pow(2.0f, steps / 12.0f); }

VoiceCharacter Child(Synth& s) {
    return {.breath = s.Uniform(0.05f, 0.14f),
            .wander = s.Uniform(0.006f, 0.018f),
            .vibratoHz = s.Uniform(4.5f, 6.5f),
            .vibratoDepth = s.Uniform(0.004f, 0.012f),
            .tract = s.Uniform(0.95f, 1.12f)};
}

// One child's shout in the cheer, starting at `at`.
void Shout(Synth& s, float at) {
    const VoiceCharacter voice = Child(s);
    const float pitch = s.Uniform(420.0f, 680.0f), loud = s.Uniform(0.45f, 1.0f);
    switch (static_cast<int>(s.Uniform(0.0f, 3.999f))) {
    case 0:  // "ye-ay!"
        Sing(s, {.start = at, .duration = s.Uniform(0.7f, 1.3f), .pitch = pitch, .pitchEnd = pitch * 0.8f,
                 .lift = 0.18f, .vowel = ChildVowel::E, .vowelEnd = ChildVowel::I, .onset = Onset::Y, .loudness = loud},
             voice);
        break;
    case 1: {  // "ho-ree!"
        const float ho = s.Uniform(0.14f, 0.2f);
        Sing(s, {.start = at, .duration = ho, .pitch = pitch * 0.9f, .vowel = ChildVowel::O, .onset = Onset::H,
                 .loudness = loud},
             voice);
        Sing(s, {.start = at + ho, .duration = s.Uniform(0.6f, 1.0f), .pitch = pitch, .pitchEnd = pitch * 0.75f,
                 .lift = 0.22f, .vowel = ChildVowel::E, .onset = Onset::L, .loudness = loud},
             voice);
        break;
    }
    case 2:  // a scream of joy
        Sing(s, {.start = at, .duration = s.Uniform(0.9f, 1.5f), .pitch = pitch * 1.1f, .pitchEnd = pitch * 0.85f,
                 .lift = 0.25f, .vowel = ChildVowel::A, .loudness = loud * 0.9f},
             voice);
        break;
    default:  // "woo-oo!"
        Sing(s, {.start = at, .duration = s.Uniform(0.7f, 1.2f), .pitch = pitch * 0.8f, .pitchEnd = pitch * 1.1f,
                 .lift = 0.15f, .vowel = ChildVowel::U, .vowelEnd = ChildVowel::O, .loudness = loud},
             voice);
        break;
    }
}

}  // namespace

void CrowdVoices::Chant(Synth& s) {
    for (int child = 0; child < kChanters; ++child) {
        const VoiceCharacter voice = Child(s);
        const float base = Semitones(kChantBase, s.Uniform(-kOutOfTune, kOutOfTune));
        const float loud = child == 0 ? 1.0f : s.Uniform(0.5f, 0.9f);  // one child leads
        for (int phrase = 0; phrase < static_cast<int>(kChantSeconds / kPhraseSeconds); ++phrase) {
            const float lag = s.Uniform(0.0f, kMostLag), stretch = s.Uniform(0.96f, 1.04f);
            for (const ChantSyllable& sy : kChant) {
                const float pitch = Semitones(base, sy.step);
                // Each syllable falls a little as a shout does; the last "om" most.
                const bool last = &sy == &kChant.back();
                Sing(s, {.start = phrase * kPhraseSeconds + sy.start * stretch + lag,
                         .duration = sy.duration * stretch,
                         .pitch = pitch,
                         .pitchEnd = pitch * (last ? 0.84f : 0.95f),
                         .vowel = sy.vowel,
                         .onset = sy.onset,
                         .coda = sy.coda,
                         .loudness = loud},
                     voice);
            }
        }
    }
}

void CrowdVoices::Cheer(Synth& s) {
    for (int child = 0; child < kCheerers; ++child) Shout(s, s.Uniform(0.0f, 0.5f));
    // A second shout from a few, as the bus goes by.
    for (int child = 0; child < kCheerers / 3; ++child) Shout(s, s.Uniform(0.9f, 1.3f));
    // Hands clapping, and the hubbub of the whole group under the voices.
    for (int clap = 0; clap < 30; ++clap) {
        const float at = s.Uniform(0.15f, 2.2f);
        s.Noise(at, 0.03f, s.Uniform(0.25f, 0.5f), 700.0f, 6000.0f, Envelope{0.001f, 0.025f, 0.008f});
    }
    s.Noise(0.0f, 2.6f, 0.35f, 300.0f, 7000.0f, Envelope{0.08f, 1.2f, 0.9f});
}

}  // namespace eng
