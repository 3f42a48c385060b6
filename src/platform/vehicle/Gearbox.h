#pragma once
// An automatic gearbox: it shifts up when the engine would turn faster than
// `shiftUpRPM` and down when it would turn slower than `shiftDownRPM`. A shift
// takes `shiftTime`, during which no drive reaches the wheels. Gear 0 is first
// gear; reversing uses it too.
#include <cstdint>
#include <vector>

namespace eng {

class Gearbox {
public:
    std::vector<float> ratios{3.8f, 2.5f, 1.8f, 1.35f, 1.0f, 0.78f};
    float finalDrive = 5.0f;
    float shiftUpRPM = 2000.0f;
    float shiftDownRPM = 1000.0f;
    float shiftTime = 0.35f;  // seconds

    int32_t gear() const { return gear_; }
    bool changing() const { return timer_ > 0.0f; }
    // Engine turns per wheel turn in the current gear.
    float Ratio() const;
    // One physics step: `wheelRPM` of the driven wheels, `forward` false when reversing.
    void Step(float wheelRPM, bool forward, float dt);
    void Reset();

private:
    float RatioOf(int32_t gear) const;

    int32_t gear_ = 0;
    int32_t target_ = 0;
    float timer_ = 0.0f;
};

}  // namespace eng
