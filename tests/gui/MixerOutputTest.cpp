// The SDL_mixer output, on SDL's dummy sound driver so no sound card is needed.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/PcmClip.h"
#include "platform/desktop/MixerOutput.h"

namespace {

// Every sample holds the same level, 8000, because the tests look at voice bookkeeping and not at
// the sound. A count of 0 gives a clip with no samples, which the last test uses.
eng::PcmClip Tone(const char* name, const char* category, int samples) {
    eng::PcmClip c;
    c.name = name;
    c.category = category;
    c.samples.assign(size_t(samples), int16_t(8000));
    return c;
}

class MixerOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before Open, since SDL picks its driver when audio is opened; the final 1
        // replaces a value already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // A skip in SetUp also keeps the test body from running, so no test uses an output that
        // failed to open.
        if (!out.Open()) GTEST_SKIP() << "SDL's dummy sound driver is not available";
    }
    // Long enough that nothing ends while a test runs. Declared before the
    // output, so they outlive it: its mixer thread reads looping clips.
    eng::PcmClip horn = Tone("klakson", "horn", 22050 * 30);
    eng::PcmClip rain = Tone("rain", "weather", 22050 * 30);
    eng::MixerOutput out;
};

TEST_F(MixerOutputTest, VoicesPlayUntilStoppedAndStopOnlyThemselves) {
    const eng::VoiceId a = out.Start(horn, {});
    const eng::VoiceId b = out.Start(rain, {.loop = true});
    ASSERT_NE(a, eng::kNoVoice);
    ASSERT_NE(b, eng::kNoVoice);
    EXPECT_NE(a, b);
    EXPECT_TRUE(out.IsPlaying(a));
    out.Stop(a);
    EXPECT_FALSE(out.IsPlaying(a));
    EXPECT_TRUE(out.IsPlaying(b));
    out.Stop(a);  // twice is harmless
    EXPECT_FALSE(out.IsPlaying(eng::kNoVoice));
}

TEST_F(MixerOutputTest, CategoriesAreChannelGroups) {
    const eng::VoiceId h1 = out.Start(horn, {});
    // The second horn has another pitch, so stopping the group must also reach a voice that is
    // played at a changed rate.
    const eng::VoiceId h2 = out.Start(horn, {.pitch = 1.3f});
    const eng::VoiceId r = out.Start(rain, {});
    EXPECT_NE(out.GroupOf("horn"), out.GroupOf("weather"));
    out.StopGroup("horn");
    EXPECT_FALSE(out.IsPlaying(h1));
    EXPECT_FALSE(out.IsPlaying(h2));
    EXPECT_TRUE(out.IsPlaying(r));
}

TEST_F(MixerOutputTest, ChannelsRunOutWithoutHarm) {
    std::vector<eng::VoiceId> voices;
    // Four more starts than channels: indexes 0 to kChannels - 1 must get voices, and the last,
    // kChannels + 3, must be refused rather than take over a playing one.
    for (int i = 0; i < eng::MixerOutput::kChannels + 4; ++i) voices.push_back(out.Start(horn, {}));
    for (int i = 0; i < eng::MixerOutput::kChannels; ++i) EXPECT_NE(voices[size_t(i)], eng::kNoVoice);
    EXPECT_EQ(voices.back(), eng::kNoVoice);
    out.Stop(voices.front());
    EXPECT_NE(out.Start(horn, {}), eng::kNoVoice);
}

TEST_F(MixerOutputTest, MuteAndPitchChangesKeepVoicesPlaying) {
    const eng::VoiceId engine = out.Start(rain, {.loop = true});
    out.SetMute(true);
    // Fields left out of the braces would take their defaults, so loop is given again.
    out.Change(engine, {.volume = 0.5f, .pitch = 1.5f, .loop = true});
    EXPECT_TRUE(out.IsPlaying(engine));
    out.SetMute(false);
    EXPECT_TRUE(out.IsPlaying(engine));
    const eng::PcmClip empty = Tone("nothing", "ui", 0);
    // Only one voice is playing here, so the refusal comes from the empty clip and not from a lack
    // of channels.
    EXPECT_EQ(out.Start(empty, {}), eng::kNoVoice);
}

}  // namespace
