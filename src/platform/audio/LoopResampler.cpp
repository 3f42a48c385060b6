/*
 * Reads a looping clip at a variable rate and copies each value to every output channel; the
 * caller's cursor carries the fractional read position from one call to the next.
 */
#include "platform/audio/LoopResampler.h"

#include <cmath>
#include <cstring>

namespace eng {

void ResampleLoop(const PcmClip& clip, LoopCursor& cursor, double step, int16_t* out, int frames, int channels) {
    const size_t n = clip.samples.size();
    if (n == 0 || frames <= 0 || channels <= 0) {
        if (frames > 0 && channels > 0) std::memset(out, 0, sizeof(int16_t) * size_t(frames) * size_t(channels));
        return;
    }
    const double length = double(n);
    double pos = cursor.position;
    if (!(pos >= 0.0 && pos < length)) pos = 0.0;  // also catches NaN
    // A negative or NaN step becomes 0, which holds the current sample.
    if (!(step > 0.0)) step = 0.0;
    const int16_t* s = clip.samples.data();
    for (int f = 0; f < frames; ++f) {
        const size_t i0 = size_t(pos);
        const size_t i1 = i0 + 1 < n ? i0 + 1 : 0;
        const double frac = pos - double(i0);
        const auto v = int16_t(std::lround(double(s[i0]) + (double(s[i1]) - double(s[i0])) * frac));
        for (int c = 0; c < channels; ++c) out[size_t(f) * size_t(channels) + size_t(c)] = v;
        pos += step;
        // One subtraction may not be enough when step exceeds the clip: with length 100, position
        // 90 and step 250, 340 wraps to 40.
        if (pos >= length) pos = std::fmod(pos, length);
    }
    cursor.position = pos;
}

}  // namespace eng
