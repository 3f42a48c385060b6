#include "road/TilangDetector.h"

#include "core/BusElementAssistant.h"
#include "core/GameManager.h"
#include "platform/audio/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectPath.h"
#include "platform/physics/Collider.h"
#include "platform/store/Prefs.h"
#include "platform/vehicle/CarController.h"

namespace game {

int32_t TilangDetector::Fine() { return eng::Prefs::Default().GetInt(kFineKey, kDefaultFine); }

void TilangDetector::Start() {
    if (tilangSpot) forward = tilangSpot->transform().up();
}

void TilangDetector::OnDisable() {
    // Gone before the ticket was settled (its city unloaded): the bus is let go, not left held.
    if (holding_) {
        CancelInvoke("Tilang");
        Release();
    }
    if (registeredBy.get() == this) registeredBy.reset();
    if (canChangeStatus) {
        GameManager::masukTilangArea = false;
        canChangeStatus = false;
    }
}

void TilangDetector::OnTriggerEnter(eng::Collider& other) {
    if (!isEnter) return;
    PlayerDetector::OnTriggerEnter(other);
    if (!other.gameObject().CompareTag(kLampTag)) return;
    canChangeStatus = true;
    GameManager::masukTilangArea = true;
    registeredBy = this;
    eng::Log("register player");
}

void TilangDetector::OnTriggerExit(eng::Collider& other) {
    if (isEnter) return;
    PlayerDetector::OnTriggerExit(other);
    if (other.gameObject().CompareTag(kLampTag) && GameManager::masukTilangArea) Catch();
}

// Stopped where it is: brake held, gas cut, the driver's controls taken,
// until the ticket is settled (the hub's ticket end).
void TilangDetector::Catch() {
    eng::CarController* car = BusElementAssistant::Vehicle();
    if (!car || car->IsHeld(kTilangHold)) return;  // caught already
    car->TakeHold(kTilangHold, eng::HoldEffect{.brake = true, .cutGas = true, .takeControl = true});
    holding_ = true;
    catchSpot_ = registeredBy && registeredBy->tilangSpot ? registeredBy->tilangSpot : tilangSpot;
    eng::Log("police: the bus ran the red light at " + eng::ObjectPath::Of(gameObject()) +
             "; it is stopped for a ticket");
    GameManager::OnTilangEnd.Add(this, &TilangDetector::Release);
    eng::Audio::Play(kWhistle);
    Invoke("Tilang", kToSpotDelay, &TilangDetector::Tilang);
}

void TilangDetector::Tilang() {
    SetPlayerVehicle();
    GameManager::StartTilang();
}

void TilangDetector::SetPlayerVehicle() {
    eng::GameObject* spot = catchSpot_ ? catchSpot_.get() : tilangSpot.get();
    if (!spot) return;
    const eng::Vector3 up = spot == tilangSpot.get() ? forward : spot->transform().up();
    const eng::Vector3 facing(up.x, 0.0f, up.z);
    BusElementAssistant::SpawnBus(spot->transform().position(),
                                  eng::Quat::LookRotation(eng::Magnitude(facing) > 0.0f ? facing : eng::Vec::forward));
}

// The ticket is paid or watched away: the police let go of the bus.
void TilangDetector::Release() {
    holding_ = false;
    GameManager::OnTilangEnd.Remove(this, &TilangDetector::Release);
    if (eng::CarController* car = BusElementAssistant::Vehicle()) car->ReleaseHold(kTilangHold);
}

}  // namespace game
