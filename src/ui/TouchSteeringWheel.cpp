/*
 * Forwards pointer events to the vehicle's wheel object and copies that object's angle back into
 * the picture in LateUpdate. The side-swap event is listened to only between OnEnable and
 * OnDisable.
 */
#include "ui/TouchSteeringWheel.h"

#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/SteeringWheel.h"
#include "ui/UIManager.h"

namespace game {

void TouchSteeringWheel::OnPointerDown(const eng::PointerEvent& e) {
    if (!wheel) return;
    // Measured at every press, because the widget can move or change size between presses; the hub
    // has to be current before Press gets the position.
    if (eng::RectTransform* rect = rectTransform()) {
        const eng::Rect r = rect->GetScreenRect();
        wheel->centre = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    wheel->Press(e.position);
}

void TouchSteeringWheel::OnDrag(const eng::PointerEvent& e) {
    if (wheel) wheel->Drag(e.position);
}

void TouchSteeringWheel::OnPointerUp(const eng::PointerEvent&) {
    if (wheel) wheel->Release();
}

void TouchSteeringWheel::OnEnable() { UIManager::OnReverse.Add(this, &TouchSteeringWheel::Reinitialise); }

void TouchSteeringWheel::OnDisable() {
    UIManager::OnReverse.Remove(this, &TouchSteeringWheel::Reinitialise);
    // Hiding the widget during a hold must not leave the wheel held, as the finger's release may
    // not arrive here.
    if (wheel) wheel->Release();
}

void TouchSteeringWheel::Reinitialise(bool) {
    if (wheel) wheel->Reinitialise();
}

void TouchSteeringWheel::LateUpdate() {
    if (wheel && picture) picture->transform().SetLocalEulerAngles({0.0f, 0.0f, -wheel->angle()});
}

}  // namespace game
