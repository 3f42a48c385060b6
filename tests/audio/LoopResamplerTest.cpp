// A looping clip played at a changing pitch: the read position carries over
// between buffers, so a rev sweep neither clicks nor restarts the loop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/audio/LoopResampler.h"

namespace {

eng::PcmClip Ramp(int n) {
    eng::PcmClip c;
    c.loop = true;
    for (int i = 0; i < n; ++i) c.samples.push_back(int16_t(i * 100));
    return c;
}

std::vector<int16_t> Play(const eng::PcmClip& clip, eng::LoopCursor& cursor, double step, int frames, int channels = 1) {
    std::vector<int16_t> out(size_t(frames * channels), int16_t(-1));
    eng::ResampleLoop(clip, cursor, step, out.data(), frames, channels);
    return out;
}

TEST(LoopResampler, AtStepOneItPlaysTheClipAndWrapsRoundItsEnd) {
    const eng::PcmClip clip = Ramp(10);
    eng::LoopCursor cursor;
    const std::vector<int16_t> out = Play(clip, cursor, 1.0, 13);
    for (int i = 0; i < 13; ++i) EXPECT_EQ(out[size_t(i)], int16_t((i % 10) * 100)) << i;
    EXPECT_DOUBLE_EQ(cursor.position, 3.0);
}

TEST(LoopResampler, BuffersJoinWithoutAJumpWhenThePitchChanges) {
    const eng::PcmClip clip = Ramp(1000);
    eng::LoopCursor cursor;
    std::vector<int16_t> played = Play(clip, cursor, 1.0, 100);
    const std::vector<int16_t> faster = Play(clip, cursor, 1.5, 100);
    played.insert(played.end(), faster.begin(), faster.end());
    // The ramp rises by 100 a sample: each frame steps 100 then 150, never back to the start.
    for (size_t i = 1; i < played.size(); ++i) {
        const int d = played[i] - played[i - 1];
        EXPECT_TRUE(d == 100 || d == 150) << "frame " << i << " jumps by " << d;
    }
    EXPECT_DOUBLE_EQ(cursor.position, 250.0);
}

TEST(LoopResampler, HalfStepsInterpolateAndEveryChannelGetsTheSample) {
    const eng::PcmClip clip = Ramp(4);
    eng::LoopCursor cursor;
    const std::vector<int16_t> out = Play(clip, cursor, 0.5, 4, 2);
    const std::vector<int16_t> want{0, 0, 50, 50, 100, 100, 150, 150};
    EXPECT_EQ(out, want);
}

TEST(LoopResampler, AnEmptyClipOrABadCursorNeitherCrashesNorReadsOutside) {
    eng::PcmClip empty;
    eng::LoopCursor cursor;
    EXPECT_EQ(Play(empty, cursor, 1.0, 8), std::vector<int16_t>(8, 0));
    const eng::PcmClip clip = Ramp(10);
    eng::LoopCursor lost{1e9};
    EXPECT_EQ(Play(clip, lost, 1.0, 1)[0], 0);  // starts again from the top
    eng::LoopCursor still;
    EXPECT_EQ(Play(clip, still, -3.0, 3), std::vector<int16_t>(3, 0));  // a step below zero holds still
}

}  // namespace
