#pragma once
// Hit testing of widgets by screen point. Canvases are tried from the one
// drawn last; within a canvas, widgets from the one drawn last (deepest, later
// sibling) back. The first raycast target found whose widget groups let
// presses through is the hit, even if its control is not interactable.
// Allocates nothing.
#include "platform/engine/Math.h"

namespace eng {

class GameObject;
class Graphic;
class PointerReceiver;

class UiRaycaster {
public:
    // The widget object under the point: one with a raycast-target graphic or a
    // receiver of presses; none when the point is over no widget.
    static GameObject* RaycastObject(Vector2 screenPoint);
    // The graphic of the widget under the point, or none.
    static Graphic* Raycast(Vector2 screenPoint);
    // The receiver on or above the graphic under the point, or none (also when only a plain picture is hit).
    static PointerReceiver* ReceiverAt(Vector2 screenPoint);
    static bool IsOverWidget(Vector2 screenPoint) { return RaycastObject(screenPoint) != nullptr; }
};

}  // namespace eng
