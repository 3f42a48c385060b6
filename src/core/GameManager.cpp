/*
 * Raises the static events of a drive and runs the police ticket sequence. Tickets, empty tanks
 * and toll payments are also transactions: their start functions raise the general start event
 * before their own, and their end functions raise the general end event before their own. For a
 * ticket, TilangProcess changes the view, swaps the driver for the ticket scene and raises
 * OnTilangStart after a wait; EndTilang puts the driver and view back.
 */
#include "core/GameManager.h"

#include "ads/ApiAds.h"
#include "core/BusElementAssistant.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/vehicle/CarCamera.h"

namespace game {

namespace {
constexpr float kPoliceWalkUp = 3.0f;  // seconds from the stop to the officer at the window
// Where the ticket scene stands, in the bus's frame: beside the driver's window.
constexpr eng::Vector3 kTicketSceneOffset{-2.0f, 0.0f, 5.5f};
}  // namespace

void GameManager::Awake() { _Instance = this; }

// A city's driving screen has no room for the banner the menus show.
void GameManager::OnEnable() { ApiAds::HideBanner(); }

void GameManager::OnDestroy() {
    // Another manager may have woken and taken the place before this one is destroyed; clearing
    // without the test would drop the newer one.
    if (_Instance.get() == this) _Instance.reset();
}

void GameManager::StartTransaction() { OnTransactionStart.Invoke(); }
void GameManager::EndTransaction() { OnTransactionEnd.Invoke(); }
void GameManager::StartTrip() { OnTripStart.Invoke(); }
void GameManager::EndTrip() { OnTripEnd.Invoke(); }

void GameManager::StartTilang() {
    StartTransaction();
    if (!_Instance) {
        eng::Log("ticket: no GameManager in this scene to run the police officer's visit; the ticket is not given");
        return;
    }
    _Instance->StartRoutine("TilangProcess", _Instance->TilangProcess());
}

void GameManager::EndTilang() {
    if (BusElementAssistant* bus = BusElementAssistant::_Instance.get()) {
        if (bus->supirGO) bus->supirGO->SetActive(true);
        if (bus->sceneTilangGO) bus->sceneTilangGO->SetActive(false);
    }
    EndTransaction();
    // Looked up again because listeners of the transaction's end have just run and may have
    // removed the bus. Setting the view after them also lets the remembered view win over one they
    // chose.
    if (BusElementAssistant* bus = BusElementAssistant::_Instance.get())
        if (bus->cam) bus->cam->SetView(bus->camID);
    OnTilangEnd.Invoke();
}

void GameManager::StartEmptyFuel() {
    StartTransaction();
    OnEmptyFuelStart.Invoke();
}

void GameManager::EndEmptyFuel() {
    EndTransaction();
    OnEmptyFuelEnd.Invoke();
}

void GameManager::StartTrafficStuck(const std::string& text) { OnTrafficStuck.Invoke(text); }
void GameManager::EndTrafficStuck(const std::string& text) { OnTrafficEnd.Invoke(text); }

void GameManager::StartTollPayment() {
    StartTransaction();
    OnTollPaymentStart.Invoke();
}

void GameManager::PaidTollPayment() {
    EndTransaction();
    OnTollPaymentEnd.Invoke();
}

eng::Routine GameManager::TilangProcess() {
    if (BusElementAssistant* bus = BusElementAssistant::_Instance.get()) {
        if (bus->cam) {
            // Must be read before the switch to the door view, or EndTilang would return to the
            // door.
            bus->camID = bus->cam->CurrentView();
            bus->cam->SetView(eng::CarCamera::kDoor);
        }
        if (bus->supirGO) bus->supirGO->SetActive(false);
        if (eng::GameObject* scene = bus->sceneTilangGO.get()) {
            // Stands in the world beside the driver's window, not carried by the bus.
            eng::Transform& t = scene->transform();
            // Detached before it is placed, so the pose set next is a world pose and does not
            // follow the bus.
            t.SetParent(nullptr, true);
            t.SetPosition(bus->transform().TransformPoint(kTicketSceneOffset));
            t.SetRotation(bus->transform().rotation());
            scene->SetActive(true);
        }
    }
    // The bus pointers above end with their block, so none is held across the wait, during which
    // the bus could go away. The event is raised even if there was no bus.
    co_await eng::Wait(kPoliceWalkUp);
    OnTilangStart.Invoke();
}

}  // namespace game
