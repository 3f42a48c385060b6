#include "core/TriggerCheckSpeed.h"

#include "core/BusElementAssistant.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/CarController.h"

namespace game {

bool TriggerCheckSpeed::IsPlayer(const eng::Collider& other) { return other.gameObject().CompareTag(kPlayerTag); }

void TriggerCheckSpeed::OnTriggerEnter(eng::Collider& other) {
    if (IsPlayer(other)) BusEntered();
}

void TriggerCheckSpeed::OnTriggerExit(eng::Collider& other) {
    if (IsPlayer(other)) BusLeft();
}

void TriggerCheckSpeed::BusEntered() {
    isInside = true;
    CancelInvoke(kCheckName);  // entering again starts one rhythm, not a second beside the first
    CheckBusSpeed();
}

// A check still scheduled must not find the bus stopped after it has gone.
void TriggerCheckSpeed::BusLeft() {
    isInside = false;
    CancelInvoke(kCheckName);
}

void TriggerCheckSpeed::CheckBusSpeed() {
    const eng::CarController* vehicle = BusElementAssistant::Vehicle();
    if (!isInside || !vehicle) return;
    if (static_cast<float>(vehicle->currentGear) <= speedThreshold) {
        SpeedBelowThreshold();
        return;
    }
    Invoke(kCheckName, checkIteration, &TriggerCheckSpeed::CheckBusSpeed);
    if (OnBusDrive.count() > 0) OnBusDrive.Invoke();
}

void TriggerCheckSpeed::SpeedBelowThreshold() { OnBusStop.Invoke(); }

}  // namespace game
