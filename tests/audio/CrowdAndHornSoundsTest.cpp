// The telolet sounds rendered offline and listened to by their spectra: the
// chant is a group of children on the vowels of "om te-lo-let om" in its
// rhythm, the cheer is many voices over broadband hubbub, and each telolet
// melody sounds the notes it is written with, on trumpets rich in harmonics.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "platform/audio/CrowdVoices.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundTable.h"
#include "platform/audio/TeloletHorns.h"

namespace {

using eng::CrowdVoices;
using eng::PcmClip;
using eng::TeloletHorns;

constexpr double kPi = 3.14159265358979;
constexpr size_t kFft = 8192;

const PcmClip& Clip(const char* name) {
    const PcmClip* c = eng::SoundBank::Shared().Find(name);
    EXPECT_TRUE(c) << name;
    static const PcmClip none;
    return c ? *c : none;
}

// Magnitudes of a Hann-windowed stretch of `seconds` from `from`, zero-padded to kFft.
std::vector<double> Spectrum(const PcmClip& c, double from, double seconds) {
    std::vector<std::complex<double>> x(kFft);
    const size_t first = static_cast<size_t>(from * c.sampleRate);
    const size_t n = std::min(kFft, static_cast<size_t>(seconds * c.sampleRate));
    for (size_t i = 0; i < n && first + i < c.samples.size(); ++i)
        x[i] = c.samples[first + i] * (0.5 - 0.5 * std::cos(2.0 * kPi * static_cast<double>(i) / static_cast<double>(n)));
    // Iterative radix-2 transform.
    for (size_t i = 1, j = 0; i < kFft; ++i) {
        size_t bit = kFft >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    for (size_t len = 2; len <= kFft; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2.0 * kPi / static_cast<double>(len));
        for (size_t i = 0; i < kFft; i += len) {
            std::complex<double> wk = 1.0;
            for (size_t k = 0; k < len / 2; ++k, wk *= w) {
                const auto a = x[i + k], b = x[i + k + len / 2] * wk;
                x[i + k] = a + b;
                x[i + k + len / 2] = a - b;
            }
        }
    }
    std::vector<double> m(kFft / 2);
    for (size_t i = 0; i < m.size(); ++i) m[i] = std::abs(x[i]);
    return m;
}

double Bin(const PcmClip& c, double hz) { return hz * kFft / c.sampleRate; }

double Energy(const PcmClip& c, const std::vector<double>& m, double lo, double hi) {
    double e = 0.0;
    for (size_t i = static_cast<size_t>(Bin(c, lo)); i < static_cast<size_t>(Bin(c, hi)) && i < m.size(); ++i) e += m[i] * m[i];
    return e;
}

double Peak(const PcmClip& c, const std::vector<double>& m, double hz, double within) {
    double most = 0.0;
    for (size_t i = static_cast<size_t>(Bin(c, hz * (1 - within))); i <= static_cast<size_t>(Bin(c, hz * (1 + within))); ++i)
        most = std::max(most, m[i]);
    return most;
}

// How strongly one pitch repeats in a stretch: the best normalised autocorrelation
// over a voice's periods (1 for a single held note, low for a crowd).
double Periodicity(const PcmClip& c, double from, double seconds) {
    const size_t first = static_cast<size_t>(from * c.sampleRate), n = static_cast<size_t>(seconds * c.sampleRate);
    double best = 0.0;
    for (int lag = c.sampleRate / 900; lag <= c.sampleRate / 200; ++lag) {
        double xy = 0, xx = 0, yy = 0;
        for (size_t i = first; i < first + n; ++i) {
            const double a = c.samples[i], b = c.samples[i + static_cast<size_t>(lag)];
            xy += a * b, xx += a * a, yy += b * b;
        }
        if (xx > 0 && yy > 0) best = std::max(best, xy / std::sqrt(xx * yy));
    }
    return best;
}

TEST(CrowdAndHornSounds, TheCheerIsManyVoicesOverBroadbandHubbub) {
    const PcmClip& cheer = Clip("Bocah_Cheer");
    for (double at : {0.5, 0.8, 1.1}) {
        SCOPED_TRACE(at);
        EXPECT_LT(Periodicity(cheer, at, 0.05), 0.6) << "no single voice carries the cheer";
        const auto m = Spectrum(cheer, at, 0.25);
        const double all = Energy(cheer, m, 50, 10000);
        EXPECT_GT(Energy(cheer, m, 300, 1000) / all, 0.15) << "children's voices";
        EXPECT_GT(Energy(cheer, m, 2000, 8000) / all, 0.05) << "shouts and claps reach high";
        // Many voices at many pitches: distinct peaks across the children's range.
        int peaks = 0;
        const double top = *std::max_element(m.begin() + static_cast<long>(Bin(cheer, 350)), m.begin() + static_cast<long>(Bin(cheer, 800)));
        for (size_t i = static_cast<size_t>(Bin(cheer, 350)); i < static_cast<size_t>(Bin(cheer, 800)); ++i)
            if (m[i] > 0.15 * top && m[i] > m[i - 1] && m[i] >= m[i + 1] && m[i] > m[i - 3] && m[i] > m[i + 3]) ++peaks;
        EXPECT_GE(peaks, 8);
    }
    // And a single child's vowel for comparison is strongly periodic: the measure tells them apart.
    const PcmClip& chant = Clip("Bocah_Chant");
    EXPECT_GT(Periodicity(chant, 0.1, 0.05), 0.2);
}

TEST(CrowdAndHornSounds, TheChantHasTheSyllablesOfOmTeloletOmInItsRhythm) {
    const PcmClip& chant = Clip("Bocah_Chant");
    ASSERT_TRUE(chant.loop);
    auto rms = [&](double from, double seconds) {
        double sum = 0;
        const size_t a = static_cast<size_t>(from * chant.sampleRate), n = static_cast<size_t>(seconds * chant.sampleRate);
        for (size_t i = a; i < a + n; ++i) sum += static_cast<double>(chant.samples[i]) * chant.samples[i];
        return std::sqrt(sum / static_cast<double>(n));
    };
    for (int phrase = 0; phrase < 2; ++phrase) {
        SCOPED_TRACE(phrase);
        const double at = phrase * CrowdVoices::kPhraseSeconds;
        const auto& sy = CrowdVoices::kChant;
        // Loud in each syllable, quiet in the pause after the phrase.
        const double pause = rms(at + sy.back().start + sy.back().duration + 0.1, 0.08);
        for (const auto& s : sy) EXPECT_GT(rms(at + s.start + 0.06, 0.06), 4.0 * pause) << s.text;
        // The "e" of "let" is a front vowel: strong second formant; the "o" of "lo" a back one.
        auto brightness = [&](const CrowdVoices::ChantSyllable& s) {
            const auto m = Spectrum(chant, at + s.start + 0.08, 0.1);
            return Energy(chant, m, 2000, 3200) / Energy(chant, m, 700, 1400);
        };
        EXPECT_GT(brightness(sy[3]), 2.0 * brightness(sy[2])) << "\"let\" against \"lo\"";
        EXPECT_GT(brightness(sy[3]), 2.0 * brightness(sy[0])) << "\"let\" against \"om\"";
    }
}

TEST(CrowdAndHornSounds, EachTeloletSoundsTheNotesItIsWrittenWithOnBrassyTrumpets) {
    for (int k = 0; k < eng::SoundTable::kTelolets; ++k) {
        SCOPED_TRACE(eng::SoundTable::TeloletName(k));
        const PcmClip& clip = Clip(eng::SoundTable::TeloletName(k).c_str());
        const TeloletHorns::Melody& melody = TeloletHorns::Get(k);
        for (size_t n = 0; n < melody.notes.size(); ++n) {
            const TeloletHorns::Note& note = melody.notes[n];
            if (note.step == TeloletHorns::kRest) continue;
            SCOPED_TRACE(n);
            const double length = TeloletHorns::NoteLength(melody, n);
            const auto m = Spectrum(clip, TeloletHorns::NoteStart(melody, n) + 0.04, std::min(0.3, length - 0.06));
            std::vector<double> band(m.begin() + static_cast<long>(Bin(clip, 100)), m.begin() + static_cast<long>(Bin(clip, 3000)));
            std::nth_element(band.begin(), band.begin() + static_cast<long>(band.size() / 2), band.end());
            const double floor = band[band.size() / 2];
            for (float step : {note.step, note.with}) {
                if (step == TeloletHorns::kRest) continue;
                const double f = TeloletHorns::Frequency(melody, step);
                EXPECT_GT(Peak(clip, m, f, 0.012), 20.0 * floor) << "its tone at " << f << " Hz";
                // A trumpet, not a whistle: its upper harmonics are strong too.
                double upper = 0.0;
                for (int h = 2; h <= 6; ++h) upper += std::pow(Peak(clip, m, f * h, 0.012), 2);
                EXPECT_GT(upper, 0.5 * std::pow(Peak(clip, m, f, 0.012), 2)) << "harmonics of " << f << " Hz";
            }
            // A single tone is the strongest fundamental in its stretch: no other note bleeds in.
            if (note.with == TeloletHorns::kRest) {
                const double f = TeloletHorns::Frequency(melody, note.step);
                for (double other : {f * std::pow(2.0, -2 / 12.0), f * std::pow(2.0, 2 / 12.0)})
                    EXPECT_GT(Peak(clip, m, f, 0.012), 5.0 * Peak(clip, m, other, 0.012)) << f << " Hz against " << other;
            }
        }
    }
}

}  // namespace
