#pragma once
// Whole numbers that stop at the ends of a 32-bit int instead of wrapping:
// money, counts and bonuses are 32-bit, but a long career, a damaged save or
// a doubled payout can take their sums past it. Sum in 64 bits, then clamp.
#include <cmath>
#include <cstdint>
#include <limits>

namespace game::saturate {

inline int32_t ToInt32(int64_t v) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v < lo ? lo : v > hi ? hi : v);
}

// Cut toward zero, as a cast would, but a value past the ends stops there and NaN is 0.
inline int32_t Truncate(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

inline int32_t Add(int32_t a, int64_t b) { return ToInt32(static_cast<int64_t>(a) + b); }
inline int32_t Multiply(int32_t a, int32_t b) { return ToInt32(static_cast<int64_t>(a) * b); }

}  // namespace game::saturate
