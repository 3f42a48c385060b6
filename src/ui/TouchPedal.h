#pragma once
// A hold-to-use control of the driving screen: the gas pedal, the brake pedal
// or one half of the steering area's buttons. While any finger (or the mouse)
// holds it, it writes full input into the vehicle's on-screen inputs; the
// vehicle combines them with the keys and the gamepad (the larger wins), so
// both ways of driving work side by side. Let go, the input drops to zero.
#include <cstdint>

#include "platform/engine/Ref.h"
#include "platform/ui/PointerReceiver.h"

namespace eng {
class CarController;
}

namespace game {

enum class TouchInput : uint8_t { Gas, Brake, SteerLeft, SteerRight };

class TouchPedal : public eng::PointerReceiver {
public:
    eng::Ref<eng::CarController> car;
    TouchInput input = TouchInput::Gas;

    bool held() const { return presses_ > 0; }

    void OnPointerDown(const eng::PointerEvent& e) override;
    void OnPointerUp(const eng::PointerEvent& e) override;
    bool WantsDrag() const override { return true; }  // a thumb sliding on the pedal keeps it down
    void OnDisable() override;

private:
    void Apply(float value);

    int32_t presses_ = 0;
};

}  // namespace game
