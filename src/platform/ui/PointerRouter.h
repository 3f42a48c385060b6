#pragma once
// Routes presses from the runtime (mouse, touches) to the widgets. A press
// that lands on a widget stays with the widgets until released: its control
// gets down, drag and up, and a click when released over the same control.
// PointerDown reports whether a widget took the press, so other presses go
// to the game (camera drag, steering). A press on a button in a scrolling
// list that moves further than kDragThreshold scrolls the list instead. One
// instance per engine:
// Engine::Get().Service<PointerRouter>().
#include <array>
#include <cstdint>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subsystem.h"
#include "platform/ui/PointerReceiver.h"

namespace eng {

class PointerRouter : public Subsystem {
public:
    static constexpr int32_t kMaxPointers = 16;
    // Movement in pixels after which a press on a button inside a ScrollRect becomes a scroll.
    static constexpr float kDragThreshold = 10.0f;

    // Positions in pixels, origin bottom-left. True when a widget took the press.
    bool PointerDown(int32_t pointer, Vector2 position);
    void PointerMove(int32_t pointer, Vector2 position);
    void PointerUp(int32_t pointer, Vector2 position);
    // Ends every press without clicks (focus lost, scene change).
    void CancelAll();

    // The pointer's press is held by the widgets.
    bool IsPointerOverWidget(int32_t pointer) const;
    // The receiver holding the pointer's press, or none.
    PointerReceiver* Pressed(int32_t pointer) const;

private:
    struct Press {
        int32_t pointer = -1;  // -1: a free slot
        bool delivered = false;  // the receiver got the press (it was usable then)
        bool clickable = true;   // false once the press became a scroll
        Ref<PointerReceiver> receiver;
        PointerEvent event;
    };
    Press* Find(int32_t pointer);
    const Press* Find(int32_t pointer) const;
    void HandToScroll(Press& p);

    std::array<Press, kMaxPointers> presses_{};
};

}  // namespace eng
