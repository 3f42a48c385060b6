/*
 * Produces random numbers from one four-word state shared by all callers. NextUInt advances it,
 * value() scales the result to a float, and the ranges and shape samplers build on those two. The
 * same seed followed by the same calls repeats the same results, so one extra draw shifts
 * everything after it.
 */
#include "platform/engine/Random.h"

#include <cmath>

namespace eng {

namespace {
// xorshift128 (Marsaglia's published start state): small, fast and plenty for gameplay.
constexpr uint32_t kXorshiftStart[4] = {123456789u, 362436069u, 521288629u, 88675123u};
// splitmix64's increment and mixing multipliers, to spread a seed over four words.
constexpr uint64_t kSplitmixIncrement = 0x9E3779B97F4A7C15ull;
constexpr uint64_t kSplitmixMultiplier1 = 0xBF58476D1CE4E5B9ull;
constexpr uint64_t kSplitmixMultiplier2 = 0x94D049BB133111EBull;
constexpr double kMaxUInt = 4294967295.0;  // 2^32 - 1: value() reaches 1 inclusive
}  // namespace

static uint32_t s[4] = {kXorshiftStart[0], kXorshiftStart[1], kXorshiftStart[2], kXorshiftStart[3]};

void Random::InitState(uint32_t seed) {
    // splitmix the seed into four non-zero words
    uint64_t z = seed;
    for (uint32_t& w : s) {
        z += kSplitmixIncrement;
        uint64_t x = z;
        x = (x ^ (x >> 30)) * kSplitmixMultiplier1;
        x = (x ^ (x >> 27)) * kSplitmixMultiplier2;
        // Setting the low bit keeps the state from being all zero, from which NextUInt would
        // return zero forever.
        w = static_cast<uint32_t>(x ^ (x >> 31)) | 1u;
    }
}

uint32_t Random::NextUInt() {
    uint32_t t = s[0] ^ (s[0] << 11);
    s[0] = s[1];
    s[1] = s[2];
    s[2] = s[3];
    s[3] = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
    return s[3];
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty or reversed range returns the lower bound without advancing the state.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first because the full int range spans 4294967295, which overflows int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(NextUInt() % span));
}

float Random::value() { return static_cast<float>(NextUInt() / kMaxUInt); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

Vector3 Random::onUnitSphere() {
    // Equal slices of height cover equal areas of a sphere, so an even z spreads points evenly.
    float z = Range(-1.0f, 1.0f);
    float a = Range(0.0f, 6.2831853f);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

// Volume grows with the cube of the radius, so the cube root keeps points from crowding the
// centre: 0.125 gives radius 0.5.
Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

Vector2 Random::insideUnitCircle() {
    float a = Range(0.0f, 6.2831853f);
    // Area grows with the square of the radius: 0.25 gives radius 0.5.
    float r = std::sqrt(value());
    return {r * std::cos(a), r * std::sin(a)};
}

}  // namespace eng
