#pragma once
// The on-screen steering wheel's turning: the scene forwards the presses and
// drags of the wheel's widget; turning the pointer round the hub turns the
// wheel, and the wheel's share of full lock goes to the car's wheelSteerInput.
// Let go, it spins back to the centre.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace eng {

class CarController;

class SteeringWheel : public Component {
public:
    Ref<CarController> car;
    Vector2 centre{0.0f};                 // the hub, screen pixels
    float maximumSteeringAngle = 270.0f;  // wheel degrees to full lock either way
    float returnSpeed = 400.0f;           // degrees per second back to the centre

    // Degrees, positive turned clockwise (steering right).
    float angle() const { return angle_; }
    bool held() const { return held_; }

    void Press(Vector2 screen);
    void Drag(Vector2 screen);
    void Release();
    // The controls moved (such as swapping sides): let go and centre at once.
    void Reinitialise();

    void Update() override;

private:
    bool PointerAngle(Vector2 screen, float& degrees) const;

    float angle_ = 0.0f;
    float lastPointer_ = 0.0f;
    bool held_ = false;
    bool tracking_ = false;  // lastPointer_ is valid
};

}  // namespace eng
