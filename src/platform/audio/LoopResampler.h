#pragma once
// Plays a looping clip at a pitch that may change between buffers without a
// jump: the read position carries over from one buffer to the next, so an
// engine sweeping its revs neither clicks nor starts its loop again.
#include <cstdint>

#include "platform/audio/PcmClip.h"

namespace eng {

struct LoopCursor {
    double position = 0.0;  // in source samples, 0 <= position < clip length
};

// Writes `frames` frames of `channels` interleaved signed 16-bit samples,
// reading the clip `step` source samples per frame (linear interpolation,
// wrapping at its end). An empty clip writes silence.
void ResampleLoop(const PcmClip& clip, LoopCursor& cursor, double step, int16_t* out, int frames, int channels);

}  // namespace eng
