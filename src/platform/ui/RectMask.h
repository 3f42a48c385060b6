#pragma once
// Clips the widgets below it to its own rectangle: outside it they are
// neither drawn nor pressed (a scrolling list's window).
#include "platform/engine/Component.h"

namespace eng {

class RectMask : public Component {};

}  // namespace eng
