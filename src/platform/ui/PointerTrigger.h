#pragma once
// Press, drag and release action lists on any widget, for hold-to-use controls
// such as pedals and the steering area.
#include "platform/engine/ActionList.h"
#include "platform/ui/PointerReceiver.h"

namespace eng {

class PointerTrigger : public PointerReceiver {
public:
    ActionListOf<const PointerEvent&> onPointerDown;
    ActionListOf<const PointerEvent&> onDrag;
    ActionListOf<const PointerEvent&> onPointerUp;
    ActionListOf<const PointerEvent&> onPointerClick;

    // Presses held on this widget right now.
    int32_t pressCount() const { return presses_; }
    bool isPressed() const { return presses_ > 0; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    bool WantsDrag() const override { return true; }
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;
    void OnDisable() override { presses_ = 0; }

private:
    int32_t presses_ = 0;
};

}  // namespace eng
