#pragma once
// A clickable control: a press released over it runs onClick.
#include "platform/engine/ActionList.h"
#include "platform/ui/Selectable.h"

namespace eng {

class Button : public Selectable {
public:
    ActionList onClick;

    // Clicks the button as a player would: runs onClick when it is usable; true when it ran.
    bool Press();

    void OnPointerClick(const PointerEvent& e) override { Press(); }
};

}  // namespace eng
