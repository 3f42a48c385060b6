#pragma once
// Base of what draws on a canvas (Image, Text). A graphic with raycastTarget
// takes presses over its rectangle; the press goes to the nearest control
// (Button, Toggle, Slider, Scrollbar, InputField, ScrollRect, PointerTrigger)
// on it or above it.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace eng {

class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Colour tint set by a control's state (normal, pressed, disabled); multiplies color when drawn.
    Color tint = Color::White();

    // The rect transform on the same object, added when missing.
    RectTransform& rectTransform();
    // color times tint, with the alpha of the groups above multiplied in: what is drawn.
    Color DrawColor() const;

    void Awake() override;
};

}  // namespace eng
