#pragma once
// Presses for the widgets, handed to the engine's pointer router.
#include "platform/desktop/PointerTarget.h"

namespace eng {

class WidgetPointerTarget : public PointerTarget {
public:
    bool PointerDown(int32_t pointer, Vector2 position) override;
    void PointerMove(int32_t pointer, Vector2 position) override;
    void PointerUp(int32_t pointer, Vector2 position) override;
    void CancelAll() override;
};

}  // namespace eng
