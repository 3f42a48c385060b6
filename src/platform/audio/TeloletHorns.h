#pragma once
// The telolet horns: melodies played on a set of air trumpets, each trumpet a
// reed buzzing at one pitch behind a flared bell, its note scooping up to
// pitch as the air valve opens, two trumpets a hair apart for each note, and
// some notes sounded as chords of two trumpets at once.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/audio/PcmClip.h"
#include "platform/audio/Synth.h"

namespace eng {

class TeloletHorns {
public:
    static constexpr float kRest = 99.0f;  // a note step that is silence
    static constexpr int kMelodies = 12;

    struct Note {
        float step;            // semitones above the melody's base; kRest is silence
        float beats;
        float with = kRest;    // a second trumpet sounding with the first, or none
    };
    struct Melody {
        float base;  // Hz
        float beat;  // seconds
        std::vector<Note> notes;
    };

    // Melody `index` (0-based: "Telolet-1" is 0), as written.
    static const Melody& Get(int index);
    static float Frequency(const Melody& m, float step);
    // Where each note sounds: its start and length in seconds.
    static float NoteStart(const Melody& m, size_t note);
    static float NoteLength(const Melody& m, size_t note);

    static PcmClip Render(int index, std::string_view name, std::string_view category, int32_t rate, uint32_t seed);
    // One trumpet's note, mixed into `s`.
    static void Trumpet(Synth& s, float start, float duration, float freq, float amp);
};

}  // namespace eng
