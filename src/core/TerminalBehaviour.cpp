#include "core/TerminalBehaviour.h"

#include <cstdio>

#include "core/BusElementAssistant.h"
#include "core/EasySaveManager.h"
#include "core/GameManager.h"
#include "core/PassengerWaypoint.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/MemberRef.h"
#include "platform/vehicle/CarController.h"

namespace game {

void TerminalBehaviour::OnEnable() {
    eng::Vector3 axis = transform().right();
    axis.y = 0.0f;
    forward = eng::Magnitude(axis) > 0.0f ? eng::Normalized(axis) : eng::Vector3(1.0f, 0.0f, 0.0f);
    forwardQ = eng::Quat::LookRotation(forward);
    // Decided once, when the terminal is enabled.
    if (instruction) instruction->SetActive(map != EasySaveManager::Start_Location());
}

// Unloaded with its map: the bus keeps no call into this terminal.
void TerminalBehaviour::OnDisable() {
    CancelInvoke(kCheckName);
    if (isInside) LetGoOfTheBus();
    isInside = false;
}

void TerminalBehaviour::BusEntered() {
    GameManager::terminal = rendevouzPoint;
    OnBusStop.RemoveAllListeners();
    OnBusStop.AddListener([this] { EndTripHere(); });
    // The trip end is in place before the first gear check, which may offer the door at once.
    TriggerCheckSpeed::BusEntered();
}

void TerminalBehaviour::BusLeft() {
    TriggerCheckSpeed::BusLeft();
    LetGoOfTheBus();
}

bool TerminalBehaviour::OffersTheDoor() const { return BusElementAssistant::OnDoorOpen.get() == &OnBusStop; }

void TerminalBehaviour::LetGoOfTheBus() {
    if (OffersTheDoor()) {
        BusElementAssistant::OnDoorOpen.reset();
        BusElementAssistant::ToggleDoorButton(false);
    }
}

void TerminalBehaviour::EndTripHere() {
    GameManager::EndTrip();  // the bus deletes the resume data, the start location with it
    EasySaveManager::SetStart_Location(map);
}

void TerminalBehaviour::SpeedBelowThreshold() {
    const std::string start = EasySaveManager::Start_Location();
    const float shown = BusElementAssistant::TotalDistance();
    char distance[32];
    std::snprintf(distance, sizeof distance, "%g", static_cast<double>(shown));
    eng::Log(map + " " + start + " " + distance);
    if (map == start && shown < kLeastDistanceBackHome) {
        eng::Log(kTooSoon);
        return;
    }
    const eng::CarController* vehicle = BusElementAssistant::Vehicle();
    if (!vehicle) return;
    const eng::Vector3 a = vehicle->transform().forward();
    if (a.z * forward.x - a.x * forward.z <= 0.0f) {
        eng::Log(kWrongSide);
        return;
    }
    BusElementAssistant::ToggleDoorButton(true);
    BusElementAssistant::OnDoorOpen = eng::MemberRef<eng::ActionList>(*this, OnBusStop);
}

}  // namespace game
