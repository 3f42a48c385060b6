#include "platform/desktop/WidgetPointerTarget.h"

#include <limits>

#include "platform/engine/Engine.h"
#include "platform/ui/PointerRouter.h"

namespace eng {

namespace {

// The feeder names the mouse -1 (and a platform may give negative finger ids);
// the router takes ids from 0 up. Negative ids go to the top of the range,
// where no finger count reaches: the mouse is the largest id.
int32_t RouterId(int32_t pointer) {
    return pointer >= 0 ? pointer : std::numeric_limits<int32_t>::max() + pointer + 1;
}

PointerRouter& Router() { return Engine::Get().Service<PointerRouter>(); }

}  // namespace

bool WidgetPointerTarget::PointerDown(int32_t pointer, Vector2 position) {
    return Router().PointerDown(RouterId(pointer), position);
}

void WidgetPointerTarget::PointerMove(int32_t pointer, Vector2 position) {
    Router().PointerMove(RouterId(pointer), position);
}

void WidgetPointerTarget::PointerUp(int32_t pointer, Vector2 position) { Router().PointerUp(RouterId(pointer), position); }

void WidgetPointerTarget::CancelAll() { Router().CancelAll(); }

}  // namespace eng
