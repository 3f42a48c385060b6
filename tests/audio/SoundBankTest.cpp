/*
 * Checks the synthesised sound bank against the sound table, the names the game plays, and the
 * waveforms themselves. Most tests read one shared bank; the last one synthesises two fresh banks
 * to compare with it. Since no reference recordings exist here, the sounds are judged by
 * measurement: level by root mean square, pitch by autocorrelation, and a melody as the sequence
 * of semitones found in 50 ms windows. NoteSequence relies on Pitch, which in turn uses Rms to
 * leave out quiet windows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundTable.h"

namespace {

using eng::PcmClip;
using eng::SoundBank;
using eng::SoundTable;

// Here the last argument is a count, not an end index. Reading stops at the end of the samples but
// the divisor stays `count`, so a window hanging over the end measures too low.
double Rms(const std::vector<int16_t>& s, size_t from, size_t count) {
    double sum = 0.0;
    for (size_t i = from; i < from + count && i < s.size(); ++i) sum += static_cast<double>(s[i]) * s[i];
    return count ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
}

// Pitch of a window by autocorrelation, in Hz; 0 when the window is quiet.
float Pitch(const PcmClip& c, size_t from, size_t count) {
    if (Rms(c.samples, from, count) < 500.0) return 0.0f;
    // The lags cover 1500 Hz down to 120 Hz; at 44100 samples a second that is 29 to 367 samples.
    // A tone outside this band is reported as some pitch inside it.
    const int minLag = c.sampleRate / 1500, maxLag = c.sampleRate / 120;
    double best = -1e30;
    int bestLag = 0;
    for (int lag = minLag; lag <= maxLag; ++lag) {
        double sum = 0.0;
        // Both factors stay inside the window, so a longer lag sums fewer products. This favours
        // the true period over its multiples, which match as well but would read an octave or more
        // too low.
        for (size_t i = from; i + static_cast<size_t>(lag) < from + count; ++i)
            sum += static_cast<double>(c.samples[i]) * c.samples[i + static_cast<size_t>(lag)];
        if (sum > best) best = sum, bestLag = lag;
    }
    return static_cast<float>(c.sampleRate) / static_cast<float>(bestLag);
}

// Semitone of each 50 ms window, with runs of the same note merged.
std::vector<int> NoteSequence(const PcmClip& c) {
    const size_t window = static_cast<size_t>(c.sampleRate / 20);
    std::vector<int> notes;
    for (size_t at = 0; at + window <= c.samples.size(); at += window) {
        const float f = Pitch(c, at, window);
        if (f <= 0.0f) continue;
        // Semitones are counted from 440 Hz: 440 gives 0, 880 gives 12 and 220 gives -12. Rounding
        // to the nearest one hides small errors from whole-sample lags.
        const int note = static_cast<int>(std::lround(12.0 * std::log2(f / 440.0)));
        // Quiet windows were skipped above, so the same note on both sides of a rest also merges
        // into one entry.
        if (notes.empty() || notes.back() != note) notes.push_back(note);
    }
    return notes;
}

const SoundBank& Bank() { return SoundBank::Shared(); }

// Every sound name the game plays by name, as the game spells it.
const char* const kGameSounds[] = {
    "Klakson-1", "Klakson-2", "Klakson-3", "Klakson-4", "Klakson-5", "Telolet-1", "Telolet-2", "Telolet-3",
    "Telolet-4", "Telolet-5", "Telolet-6", "Telolet-7", "Telolet-8", "Telolet-9", "Telolet-10", "Bus_Door",
    "Get_Money", "Use_Money", "Empty_Fuel", "Bus_Brake", "Spok2", "Police_Peluit", "Bocah_Cheer", "Winker_1",
    "Winker_2", "Wiper_Up", "Wiper_Down", "Button_OK", "Camera_Click", "Rain", "Thunder", "Crossing_Bell", "Bus_Engine",
    "Bocah_Chant", "Bus_Engine_Low", "Bus_Engine_High", "Bus_Tyre_Roll", "Bus_Tyre_Squeal", "Bus_Brake_Rub",
};

TEST(SoundBankTest, EverySoundTheGamePlaysIsInTheBankAndAudible) {
    for (const char* name : kGameSounds) {
        SCOPED_TRACE(name);
        const PcmClip* c = Bank().Find(name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->name, name);
        EXPECT_EQ(c->sampleRate, SoundBank::kSampleRate);
        EXPECT_GE(c->length(), 0.05f);
        EXPECT_LE(c->length(), 6.0f);
        EXPECT_GT(Rms(c->samples, 0, c->samples.size()), 1000.0) << "a sound that plays must not be near silence";
        // The peak is found by magnitude, so a deep negative swing counts as much as a positive
        // one. The values are widened to int before abs, so a sample of -32768 becomes 32768 and
        // fails the next check.
        const auto peak = std::max_element(c->samples.begin(), c->samples.end(),
                                           [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
        EXPECT_LE(std::abs(*peak), 32767);
        EXPECT_GT(std::abs(*peak), 20000) << "normalised close to full scale";
    }
}

TEST(SoundBankTest, TheTableAndTheBankAgreeAndNamesAreUnique) {
    std::set<std::string> names;
    for (const auto& info : SoundTable::All()) {
        EXPECT_TRUE(names.insert(std::string(info.name)).second) << info.name;
        const PcmClip* c = Bank().Find(info.name);
        ASSERT_NE(c, nullptr) << info.name;
        EXPECT_EQ(c->category, info.category);
        EXPECT_EQ(c->loop, info.loop);
    }
    // With unique table names that were all found in the bank, equal counts mean the bank holds
    // nothing the table lacks.
    EXPECT_EQ(Bank().clips().size(), SoundTable::All().size());
    EXPECT_EQ(Bank().Find("Klakson-0"), nullptr);
    // The index is zero-based, so kHorns is one past the last horn and its name must be unknown.
    EXPECT_EQ(Bank().Find(SoundTable::HornName(SoundTable::kHorns)), nullptr);
    EXPECT_EQ(Bank().Find("klakson-1"), nullptr) << "names are matched byte for byte";
}

TEST(SoundBankTest, HornsAndTeloletsAreNumberedFromOne) {
    EXPECT_GE(SoundTable::kHorns, 5);
    EXPECT_GE(SoundTable::kTelolets, 10);
    EXPECT_EQ(SoundTable::HornName(0), "Klakson-1");
    EXPECT_EQ(SoundTable::TeloletName(9), "Telolet-10");
    for (int i = 0; i < SoundTable::kHorns; ++i) {
        const PcmClip* c = Bank().Find(SoundTable::HornName(i));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->category, "Klakson");
    }
    for (int i = 0; i < SoundTable::kTelolets; ++i) {
        const PcmClip* c = Bank().Find(SoundTable::TeloletName(i));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->category, "Telolet");
        EXPECT_GE(c->length(), 2.0f) << c->name << " is a melody of a few seconds";
        EXPECT_LE(c->length(), 5.0f) << c->name;
    }
}

TEST(SoundBankTest, EachTeloletIsAMelodyAndNoTwoAreTheSame) {
    std::vector<std::vector<int>> melodies;
    for (int i = 0; i < SoundTable::kTelolets; ++i) {
        const PcmClip* c = Bank().Find(SoundTable::TeloletName(i));
        ASSERT_NE(c, nullptr);
        std::vector<int> notes = NoteSequence(*c);
        // The set drops repeats: a tune that swings between two notes has a long sequence but
        // fails here.
        EXPECT_GE(std::set<int>(notes.begin(), notes.end()).size(), 3u) << c->name << " needs several notes";
        melodies.push_back(std::move(notes));
    }
    // Each pair is compared once. Runs are merged, so two tunes with the same notes in the same
    // order count as equal even if their rhythm differs.
    for (size_t a = 0; a < melodies.size(); ++a)
        for (size_t b = a + 1; b < melodies.size(); ++b)
            EXPECT_NE(melodies[a], melodies[b]) << "Telolet-" << a + 1 << " and Telolet-" << b + 1;
}

TEST(SoundBankTest, HornsAreHeldAsLongAsAPressNotMelodies) {
    for (int i = 0; i < SoundTable::kHorns; ++i) {
        const PcmClip* c = Bank().Find(SoundTable::HornName(i));
        ASSERT_NE(c, nullptr);
        EXPECT_GE(c->length(), 0.5f);
        EXPECT_LE(c->length(), 1.5f);
        // Held from attack to release with no gaps between notes; the twin
        // trumpets beat, so the level only stays within a factor of two.
        const size_t window = static_cast<size_t>(c->sampleRate / 20), n = c->samples.size();
        const double reference = Rms(c->samples, n / 2, window);
        // The first and last fifth are left out, so attack and release do not count as gaps. For
        // one second at 44100 the windows start at sample 8820 and end before 35280, each compared
        // with one from the middle.
        for (size_t at = n / 5; at + window < n * 4 / 5; at += window) {
            const double ratio = Rms(c->samples, at, window) / reference;
            EXPECT_TRUE(ratio > 0.5 && ratio < 2.0) << c->name << " at sample " << at << ": " << ratio;
        }
    }
}

TEST(SoundBankTest, LoopsJoinWithoutAClick) {
    for (const PcmClip& c : Bank().clips()) {
        if (!c.loop) continue;
        SCOPED_TRACE(c.name);
        std::vector<int> steps;
        for (size_t i = 1; i < c.samples.size(); ++i) steps.push_back(std::abs(c.samples[i] - c.samples[i - 1]));
        std::sort(steps.begin(), steps.end());
        // The 99th percentile of the clip's own sample-to-sample steps is the yardstick: with 1000
        // steps it is entry 990. A looping player goes from the last sample to the first, so that
        // join may be no larger than a step the sound already makes.
        const int typicalLargeStep = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::abs(c.samples.front() - c.samples.back()), typicalLargeStep);
    }
}

TEST(SoundBankTest, OneShotsStartAndEndInSilence) {
    for (const PcmClip& c : Bank().clips()) {
        if (c.loop) continue;
        // 300 is about one percent of full scale, low enough that starting or stopping there makes
        // no audible jump.
        EXPECT_LT(std::abs(c.samples.front()), 300) << c.name;
        EXPECT_LT(std::abs(c.samples.back()), 300) << c.name;
    }
}

TEST(SoundBankTest, SynthesisIsRepeatableAndHonoursTheRate) {
    const SoundBank a = SoundBank::Synthesise(), b = SoundBank::Synthesise(44100);
    // The loop below walks the banks by the same index, so a differing count has to end the test
    // first.
    ASSERT_EQ(a.clips().size(), Bank().clips().size());
    for (size_t i = 0; i < a.clips().size(); ++i) {
        // Sample-for-sample equality with the shared bank means synthesis may not depend on
        // unseeded randomness or on what ran before it.
        EXPECT_EQ(a.clips()[i].samples, Bank().clips()[i].samples) << a.clips()[i].name;
        EXPECT_EQ(b.clips()[i].sampleRate, 44100);
        EXPECT_NEAR(b.clips()[i].length(), a.clips()[i].length(), 0.01f) << a.clips()[i].name;
    }
}

}  // namespace
