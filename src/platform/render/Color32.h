#pragma once
// A colour with 8 bits per channel, as particles and pixels store it.
#include <cstdint>

#include "platform/engine/Math.h"

namespace eng {

struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color32&) const = default;

    static Color32 From(const Color& c) {
        auto q = [](float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); };
        return {q(c.r), q(c.g), q(c.b), q(c.a)};
    }
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

}  // namespace eng
