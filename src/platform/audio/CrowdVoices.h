#pragma once
// The telolet crowds' voices: a group of children chanting "om te-lo-let om"
// (each child at their own pitch, a little out of time with the others) and
// the same children cheering (many voices shouting "yeay", "hore", "aa" and
// "woo" at random moments, with clapping and the hubbub under them).
#include <array>

#include "platform/audio/Voice.h"

namespace eng {

class CrowdVoices {
public:
    static constexpr float kChantSeconds = 4.0f;   // two phrases; the loop repeats them
    static constexpr float kPhraseSeconds = 2.0f;
    static constexpr float kCheerSeconds = 3.2f;
    static constexpr int kChanters = 7;
    static constexpr int kCheerers = 24;

    // One syllable of the chant's phrase: when it starts and lasts, in seconds
    // into the phrase, its pitch step in semitones and its vowel.
    struct ChantSyllable {
        const char* text;
        float start, duration, step;
        Formants vowel;
        Onset onset;
        Coda coda;
    };
    static constexpr std::array<ChantSyllable, 5> kChant = {{
        {"om", 0.05f, 0.32f, 2.0f, ChildVowel::O, Onset::Vowel, Coda::M},
        {"te", 0.45f, 0.16f, 0.0f, ChildVowel::Schwa, Onset::T, Coda::Open},
        {"lo", 0.64f, 0.17f, 0.0f, ChildVowel::O, Onset::L, Coda::Open},
        {"let", 0.84f, 0.3f, 3.0f, ChildVowel::E, Onset::L, Coda::T},
        {"om", 1.24f, 0.52f, 0.0f, ChildVowel::O, Onset::Vowel, Coda::M},
    }};

    static void Chant(Synth& s);
    static void Cheer(Synth& s);
};

}  // namespace eng
