// The mixdown sink plays what the audio system starts: a source's loop at its
// pitch and volume as they change, a one-shot for its length, nothing once
// stopped or muted.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/MixdownAudioOutput.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {

// Root mean square over the half-open range [from, to); an empty range yields 0 instead of
// dividing by zero. Nothing checks `to` against the size, so callers pass indices taken from the
// mix itself.
double Rms(const std::vector<float>& s, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

// Upward zero crossings per second: a tone's frequency.
double Crossings(const std::vector<float>& s, size_t from, size_t to, int rate) {
    // A crossing needs a negative sample followed by one at or above zero, so a stretch of exact
    // silence counts none. The range must not be empty, since its length is the divisor.
    int n = 0;
    for (size_t i = from + 1; i < to; ++i) n += s[i - 1] < 0.0f && s[i] >= 0.0f;
    return double(n) * rate / double(to - from);
}

class MixdownTest : public test::EngineTest {
protected:
    MixdownTest() {
        auto out = std::make_unique<eng::MixdownAudioOutput>();
        // The raw pointer is taken before ownership moves into the audio system; it stays usable
        // only as long as the system keeps this output.
        mix = out.get();
        eng::Audio::System().SetOutput(std::move(out));
    }
    // Frames of `seconds`; returns where they start in the mix.
    size_t Play(double seconds) {
        const size_t from = mix->mix().size();
        // The 1e-9 slack stops rounding in the summed sixtieths from adding a frame: one second
        // runs 60 frames, not 61. The frame runs before the mix, so changes to a source are in
        // place when its sound is mixed.
        for (double t = 0.0; t < seconds - 1e-9; t += 1.0 / 60.0) {
            Frame();
            mix->Mix(1.0 / 60.0);
        }
        return from;
    }
    eng::MixdownAudioOutput* mix = nullptr;
};

TEST_F(MixdownTest, ALoopFollowsItsSourcesPitchAndVolumeAndStops) {
    auto& source = eng::GameObject::Create("Hum").AddComponent<eng::AudioSource>();
    source.clip = "Crossing_Bell";  // a looping sound of the bank
    source.loop = true;
    source.Play();
    size_t at = Play(1.0);
    const double full = Rms(mix->mix(), at, mix->mix().size());
    EXPECT_GT(full, 0.05);
    EXPECT_NEAR(mix->mix().size(), size_t(mix->sampleRate()), 1u) << "a second of frames mixes a second of sound";

    source.volume = 0.25f;
    at = Play(1.0);
    // RMS scales linearly with amplitude, so a quarter of the volume gives a quarter of the first
    // second's level.
    EXPECT_NEAR(Rms(mix->mix(), at, mix->mix().size()) / full, 0.25, 0.02);

    source.volume = 1.0f;
    at = Play(1.0);
    const double normal = Crossings(mix->mix(), at, mix->mix().size(), mix->sampleRate());
    source.pitch = 2.0f;
    Play(0.1);
    at = Play(1.0);
    const double doubled = Crossings(mix->mix(), at, mix->mix().size(), mix->sampleRate());
    EXPECT_NEAR(doubled / normal, 2.0, 0.15) << "twice the pitch, twice the frequency";

    eng::Audio::SetMute(true);
    at = Play(0.5);
    EXPECT_EQ(Rms(mix->mix(), at, mix->mix().size()), 0.0);
    eng::Audio::SetMute(false);
    source.Stop();
    at = Play(0.5);
    EXPECT_EQ(Rms(mix->mix(), at, mix->mix().size()), 0.0);
}

TEST_F(MixdownTest, AOneShotPlaysForItsLengthOnly) {
    const float length = eng::Audio::System().bank().Find("Bus_Door")->length();
    Play(0.5);
    eng::Audio::Play("Bus_Door");
    const size_t at = Play(length + 0.5);
    const auto& m = mix->mix();
    // Length times rate gives the sample where the one-shot should fall silent; the later check
    // starts one sample beyond it to absorb rounding.
    const size_t end = at + size_t(length * float(mix->sampleRate()));
    EXPECT_GT(Rms(m, at, end), 0.01);
    EXPECT_EQ(Rms(m, end + 1, m.size()), 0.0) << "it plays on past its end";
    EXPECT_EQ(Rms(m, 0, at), 0.0);
}

}  // namespace
