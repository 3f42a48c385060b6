/*
 * Chooses a gear from wheel speed, one step up or down at a time. Step sets target_ and starts
 * timer_, and a later Step moves gear_ when the timer runs out, so Ratio gives the old gear's
 * value meanwhile.
 */
#include "platform/vehicle/Gearbox.h"

#include <algorithm>
#include <cmath>

namespace eng {

float Gearbox::RatioOf(int32_t gear) const {
    if (ratios.empty()) return finalDrive;
    gear = std::clamp<int32_t>(gear, 0, int32_t(ratios.size()) - 1);
    return ratios[size_t(gear)] * finalDrive;
}

float Gearbox::Ratio() const { return RatioOf(gear_); }

void Gearbox::Step(float wheelRPM, bool forward, float dt) {
    if (timer_ > 0.0f) {
        timer_ -= dt;
        if (timer_ > 0.0f) return;
        timer_ = 0.0f;
        gear_ = target_;
    }
    if (!forward) {
        gear_ = target_ = 0;
        return;
    }
    const int32_t last = std::max<int32_t>(0, int32_t(ratios.size()) - 1);
    const float rpm = std::fabs(wheelRPM) * Ratio();
    // At 110 wheel rpm first gear gives 110 * 19 = 2090, so second is chosen; there 110 * 12.5 =
    // 1375 is above the downshift point, so it does not shift straight back.
    if (rpm > shiftUpRPM && gear_ < last) {
        target_ = gear_ + 1;
        timer_ = shiftTime;
    } else if (rpm < shiftDownRPM && gear_ > 0) {
        target_ = gear_ - 1;
        timer_ = shiftTime;
    }
    // Lets a shiftTime of zero change gear within the same step.
    if (timer_ <= 0.0f) gear_ = target_;
}

void Gearbox::Reset() {
    gear_ = target_ = 0;
    timer_ = 0.0f;
}

}  // namespace eng
