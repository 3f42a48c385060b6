#pragma once
// Where presses go before the game sees them: the widgets on screen. A press
// that a widget takes stays with the widgets until it is released.
#include <cstdint>

#include "platform/engine/Math.h"

namespace eng {

class PointerTarget {
public:
    virtual ~PointerTarget() = default;
    // Positions in pixels, origin bottom-left, y up. True when a widget took the press.
    virtual bool PointerDown(int32_t pointer, Vector2 position) = 0;
    virtual void PointerMove(int32_t pointer, Vector2 position) = 0;
    virtual void PointerUp(int32_t pointer, Vector2 position) = 0;
    // Ends every press without clicks (the window lost focus).
    virtual void CancelAll() = 0;
};

}  // namespace eng
