#include "ui/Speedometer.h"

#include <cmath>
#include <cstdio>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarController.h"

namespace game {

namespace {

// Up to three digits: short enough for the strings' own room, never a new block.
void WriteNumber(eng::Text* text, int32_t value) {
    if (!text) return;
    char digits[12];
    const int n = std::snprintf(digits, sizeof digits, "%d", static_cast<int>(value));
    text->text.assign(digits, static_cast<size_t>(n > 0 ? n : 0));
}

}  // namespace

void Speedometer::LateUpdate() {
    if (!car) return;
    if (speedArc && car->maxspeed > 0.0f) {
        const float share = eng::Clamp01(car->speed / car->maxspeed);
        speedArc->fillAmount = share > 0.0f ? arcStart + arcShare * share : 0.0f;  // standing: no arc at all
    }
    const auto speed = static_cast<int32_t>(std::lround(car->speed));
    if (speed == shown_) return;
    shown_ = speed;
    WriteNumber(speedText.get(), speed);
    WriteNumber(speedText2.get(), speed);
}

}  // namespace game
