#pragma once
// The on-screen steering wheel's widget: hands its presses and drags to the
// vehicle's steering wheel (which turns the wheel's input), with the hub at
// the widget's centre, and turns its picture to the wheel's angle. When the
// player swaps the controls' sides the wheel lets go and centres.
#include "platform/engine/Ref.h"
#include "platform/ui/PointerReceiver.h"

namespace eng {
class SteeringWheel;
class RectTransform;
}  // namespace eng

namespace game {

class TouchSteeringWheel : public eng::PointerReceiver {
public:
    eng::Ref<eng::SteeringWheel> wheel;
    eng::Ref<eng::RectTransform> picture;  // the wheel's picture, turned with it

    void OnPointerDown(const eng::PointerEvent& e) override;
    void OnDrag(const eng::PointerEvent& e) override;
    void OnPointerUp(const eng::PointerEvent& e) override;
    bool WantsDrag() const override { return true; }
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Reinitialise(bool swapped);
};

}  // namespace game
