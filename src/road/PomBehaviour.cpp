#include "road/PomBehaviour.h"

#include "core/BusElementAssistant.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/CarController.h"
#include "road/SPBUManager.h"

namespace game {

void PomBehaviour::OnEnable() {
    eng::Vector3 axis = transform().right();
    axis.y = 0.0f;
    forward = eng::Magnitude(axis) > 0.0f ? eng::Normalized(axis) : eng::Vector3(1.0f, 0.0f, 0.0f);
    forwardQ = eng::Quat::LookRotation(forward);
}

// Unloaded with its map while the bus stands in it: nothing stays armed.
void PomBehaviour::OnDisable() {
    CancelInvoke(kCheckName);
    if (isInside) BusLeft();
}

void PomBehaviour::OnTriggerEnter(eng::Collider& other) {
    if (IsPlayer(other)) eng::Log(other.gameObject().name + " " + other.gameObject().tag);
    TriggerCheckSpeed::OnTriggerEnter(other);
}

void PomBehaviour::BusEntered() {
    ArmEngineButton();
    TriggerCheckSpeed::BusEntered();
}

void PomBehaviour::BusLeft() {
    TriggerCheckSpeed::BusLeft();
    DisarmEngineButton();
    SPBUManager::ShowWarning(false);
    SPBUManager::LeavePump();
}

bool PomBehaviour::OnRightSide(const eng::Vector3& busForward) const {
    return busForward.z * forward.x - busForward.x * forward.z > 0.0f;
}

void PomBehaviour::SpeedBelowThreshold() {
    eng::Log(kMasukPom);
    const eng::CarController* vehicle = BusElementAssistant::Vehicle();
    if (!vehicle) return;
    if (!OnRightSide(vehicle->transform().forward())) {
        eng::Log(kWrongSide);
        return;
    }
    SPBUManager::ShowWarning(true);
    TriggerCheckSpeed::SpeedBelowThreshold();
}

// Added after the button's own action (which turns the engine), so it sees
// the engine as that left it.
void PomBehaviour::ArmEngineButton() {
    eng::Button* button = SPBUManager::EngineButton();
    if (!button) return;
    button->onClick.RemoveAllListeners();  // entering again arms it once
    button->onClick.AddListener([pump = eng::Ref<PomBehaviour>(*this)] {
        if (pump) pump->EngineTurned();
    });
}

void PomBehaviour::DisarmEngineButton() {
    if (eng::Button* button = SPBUManager::EngineButton()) button->onClick.RemoveAllListeners();
}

// Switching the engine off opens the panel; switching it on (the starter
// turning) does not.
void PomBehaviour::EngineTurned() {
    const eng::CarController* vehicle = BusElementAssistant::Vehicle();
    if (!vehicle || vehicle->engineStarting || vehicle->engineRunning) return;
    OnEngineOff.Invoke();
    SPBUManager::ShowAmount();
    SPBUManager::ShowWarning(false);
}

}  // namespace game
