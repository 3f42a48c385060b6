#pragma once
// One pointer's press as a control sees it. Positions are screen pixels,
// origin bottom-left.
#include <cstdint>

#include "platform/engine/Math.h"

namespace eng {

struct PointerEvent {
    int32_t pointerId = 0;
    Vector2 position{0.0f};
    Vector2 pressPosition{0.0f};
    Vector2 delta{0.0f};  // movement since the previous event of this press
};

}  // namespace eng
