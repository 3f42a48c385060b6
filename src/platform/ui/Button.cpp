/*
 * Runs the click actions only while the button is interactable.
 */
#include "platform/ui/Button.h"

namespace eng {

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace eng
