#include "ui/TouchPedal.h"

#include "platform/vehicle/CarController.h"

namespace game {

void TouchPedal::OnPointerDown(const eng::PointerEvent&) {
    ++presses_;
    Apply(1.0f);
}

void TouchPedal::OnPointerUp(const eng::PointerEvent&) {
    if (presses_ > 0) --presses_;
    if (presses_ == 0) Apply(0.0f);
}

void TouchPedal::OnDisable() {
    presses_ = 0;
    Apply(0.0f);
}

void TouchPedal::Apply(float value) {
    if (!car) return;
    switch (input) {
    case TouchInput::Gas: car->touchGasInput = value; break;
    case TouchInput::Brake: car->touchBrakeInput = value; break;
    // The two halves share one input: the last one pressed steers, letting go of it centres.
    case TouchInput::SteerLeft: car->touchSteerInput = -value; break;
    case TouchInput::SteerRight: car->touchSteerInput = value; break;
    }
}

}  // namespace game
