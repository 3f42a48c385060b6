#include "platform/desktop/WidgetPointerTarget.h"

#include "platform/engine/Engine.h"
#include "platform/ui/PointerRouter.h"

namespace eng {

bool WidgetPointerTarget::PointerDown(int32_t pointer, Vector2 position) {
    return Engine::Get().Service<PointerRouter>().PointerDown(pointer, position);
}

void WidgetPointerTarget::PointerMove(int32_t pointer, Vector2 position) {
    Engine::Get().Service<PointerRouter>().PointerMove(pointer, position);
}

void WidgetPointerTarget::PointerUp(int32_t pointer, Vector2 position) {
    Engine::Get().Service<PointerRouter>().PointerUp(pointer, position);
}

void WidgetPointerTarget::CancelAll() { Engine::Get().Service<PointerRouter>().CancelAll(); }

}  // namespace eng
