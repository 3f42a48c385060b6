#pragma once
// A small random sequence of the city's own, seeded per block or road, so the
// same map grows the same buildings whatever else draws random numbers.
#include <cstdint>

namespace game::city {

class CityRandom {
public:
    explicit CityRandom(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

    uint32_t Next() {
        // SplitMix64: fast, well mixed even for neighbouring seeds.
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return uint32_t((z ^ (z >> 31)) >> 32);
    }
    // minInclusive..maxExclusive; minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return minInclusive + int(Next() % uint32_t(maxExclusive - minInclusive));
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
    float Unit() { return float(Next() >> 8) * (1.0f / 16777216.0f); }
    bool Chance(float p) { return Unit() < p; }

private:
    uint64_t state_;
};

// A stable number for a string (road and feature ids), for seeding.
inline uint32_t HashText(const char* text, uint32_t seed = 2166136261u) {
    uint32_t h = seed;
    for (const char* c = text; *c; ++c) h = (h ^ uint8_t(*c)) * 16777619u;
    return h;
}

}  // namespace game::city
