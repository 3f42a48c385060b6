#pragma once
// A child's voice for the crowd sounds, one syllable at a time: a glottal buzz
// (a band-limited sawtooth with pitch wander, vibrato and breath) through the
// resonances of the vocal tract (formants F1..F3 and a fixed F4), gliding
// from the consonant into the vowel and on into a nasal or stopped ending.
// Consonants are shaped noise: the burst of a "t", the breath of an "h".
// Each syllable is rendered into its own buffer and mixed into a Synth.
#include <cstdint>

#include "platform/audio/Synth.h"

namespace eng {

struct Formants {
    float f1 = 0.0f, f2 = 0.0f, f3 = 0.0f;  // Hz; f1 == 0 means none given
};

// Children's vowels (about 20% above a grown-up's) and the two voiced consonants.
namespace ChildVowel {
inline constexpr Formants O{600.0f, 1050.0f, 3100.0f};   // "om", "lo", "ho"
inline constexpr Formants E{680.0f, 2450.0f, 3500.0f};   // "let", "re", "ye"
inline constexpr Formants Schwa{620.0f, 1750.0f, 3300.0f};  // "te"
inline constexpr Formants A{1030.0f, 1450.0f, 3200.0f};  // a shout's "aa"
inline constexpr Formants I{380.0f, 3100.0f, 3700.0f};   // "yeay"'s end, a "y" glide
inline constexpr Formants U{450.0f, 1150.0f, 3250.0f};   // "woo"
inline constexpr Formants L{420.0f, 1450.0f, 3000.0f};
inline constexpr Formants M{300.0f, 1300.0f, 2700.0f};
}  // namespace ChildVowel

enum class Onset : uint8_t { Vowel, T, L, H, Y };
enum class Coda : uint8_t { Open, M, T };

struct Syllable {
    float start = 0.0f;     // seconds into the sound
    float duration = 0.3f;  // seconds, onset to end
    float pitch = 350.0f;   // Hz at the start
    float pitchEnd = 0.0f;  // Hz at the end; 0 keeps the start's
    float lift = 0.0f;      // a rise and fall over the syllable, as a fraction of the pitch
    Formants vowel = ChildVowel::O;
    Formants vowelEnd{};    // where the vowel glides to (a diphthong); none holds it
    Onset onset = Onset::Vowel;
    Coda coda = Coda::Open;
    float loudness = 1.0f;
};

struct VoiceCharacter {
    float breath = 0.08f;        // aspiration against the buzz
    float wander = 0.012f;       // slow random pitch drift, fraction
    float vibratoHz = 5.5f;
    float vibratoDepth = 0.008f; // fraction of the pitch
    float tract = 1.0f;          // formant scale: a smaller child's are higher
};

void Sing(Synth& synth, const Syllable& syllable, const VoiceCharacter& voice);

}  // namespace eng
