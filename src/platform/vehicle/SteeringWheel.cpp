/*
 * Adds up the pointer's small turns round the hub into a wheel angle, which Update sends to the
 * car as a share of full lock. Press sets the reference direction, Drag moves it on, and Release
 * lets Update wind the angle back.
 */
#include "platform/vehicle/SteeringWheel.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/vehicle/CarController.h"

namespace eng {

namespace {

constexpr float kDeadRadius = 8.0f;  // pixels round the hub where the direction is too unsteady to use
constexpr float kFullTurn = 360.0f;  // degrees

}  // namespace

bool SteeringWheel::PointerAngle(Vector2 screen, float& degrees) const {
    const Vector2 d = screen - centre;
    if (glm::length(d) < kDeadRadius) return false;
    degrees = std::atan2(d.y, d.x) * Rad2Deg;  // counter-clockwise, screen y up
    return true;
}

void SteeringWheel::Press(Vector2 screen) {
    held_ = true;
    // A press too near the hub gives no reference, so the first usable drag only sets one and
    // turns nothing.
    tracking_ = PointerAngle(screen, lastPointer_);
}

void SteeringWheel::Drag(Vector2 screen) {
    if (!held_) return;
    float now = 0.0f;
    if (!PointerAngle(screen, now)) return;
    if (tracking_) {
        float turn = lastPointer_ - now;  // clockwise positive
        // Takes the short way across the seam at 180 degrees: from -179 to 179 the difference is
        // -358, which becomes 2.
        turn = std::remainder(turn, kFullTurn);
        angle_ = Clamp(angle_ + turn, -maximumSteeringAngle, maximumSteeringAngle);
    }
    lastPointer_ = now;
    tracking_ = true;
}

void SteeringWheel::Release() {
    held_ = false;
    tracking_ = false;
}

void SteeringWheel::Reinitialise() {
    Release();
    angle_ = 0.0f;
    if (car) car->wheelSteerInput = 0.0f;
}

void SteeringWheel::Update() {
    if (!held_) angle_ = MoveTowards(angle_, 0.0f, returnSpeed * Time::deltaTime);
    if (car && maximumSteeringAngle > 0.0f) car->wheelSteerInput = angle_ / maximumSteeringAngle;
}

}  // namespace eng
