/*
 * Runs the player's bus: its door, fuel, distance, seats, fitted parts and the values saved from a
 * drive. The static functions work on _Instance, which Awake sets and OnDestroy clears, and those
 * that return a value give 0, false or null when there is no bus. Start loads the fuel and takes a
 * snapshot of the drive, Update then adds distance and burns fuel, and OnDisable writes back the
 * play time, the fuel and whatever differs from the snapshot. Trip start and end arrive through
 * GameManager events, subscribed to only while the bus is enabled.
 */
#include "core/BusElementAssistant.h"

#include <algorithm>
#include <cstdio>

#include "core/EasySaveManager.h"
#include "core/GameManager.h"
#include "core/IntereriorChair.h"
#include "core/PassengerWaypoint.h"
#include "platform/audio/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StoreFile.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/CarController.h"
#include "util/Saturate.h"

namespace game {

namespace {
constexpr float kSecondsPerHour = 3600.0f;  // speeds are km/h, frame times seconds
}  // namespace

// --- Derived values ---------------------------------------------------------

float BusElementAssistant::Distance() { return _Instance ? _Instance->totalDistance : 0.0f; }
// totalDistance stays in raw kilometres and the scale is applied on reading; DistanceBonus pays on
// this scaled figure, while the save holds the raw one.
float BusElementAssistant::TotalDistance() { return Distance() * kShownPerRawKm; }
int32_t BusElementAssistant::TeloletCount() { return _Instance ? _Instance->teloletCount : 0; }

int32_t BusElementAssistant::SeatsTaken() const {
    // Seats count as taken when they are not free: 40 chairs with 12 free give 28. A bus without
    // chairs has 0.
    return chairs ? static_cast<int32_t>(chairs->chairs.size()) - chairs->FreeCount() : 0;
}

int32_t BusElementAssistant::TotalPassenger() { return _Instance ? _Instance->SeatsTaken() : 0; }

// A resumed drive may bring back any count the store held: the bonuses stop at the largest int.
int32_t BusElementAssistant::PassengerBonus() {
    return _Instance ? saturate::Multiply(TotalPassenger(), _Instance->passengerFee) : 0;
}
int32_t BusElementAssistant::TeloletBonus() { return saturate::Multiply(TeloletCount(), kTeloletBonus); }
int32_t BusElementAssistant::DistanceBonus() {
    return _Instance ? saturate::Truncate(TotalDistance() * static_cast<float>(_Instance->bonusDistance)) : 0;
}

bool BusElementAssistant::ChairAvailable() {
    return _Instance && _Instance->chairs && _Instance->chairs->Available();
}

bool BusElementAssistant::DoorOpen() { return _Instance && _Instance->doorState; }
float BusElementAssistant::Fuel() { return _Instance ? _Instance->fuel : 0.0f; }
void BusElementAssistant::SetFuel(float litres) {
    if (_Instance) _Instance->fuel = litres;
}
float BusElementAssistant::MaxFuel() { return _Instance ? _Instance->maxFuel : 0.0f; }
Waypoint* BusElementAssistant::Driver() { return _Instance ? _Instance->driverSeat.get() : nullptr; }
eng::CarController* BusElementAssistant::Vehicle() { return _Instance ? _Instance->vehicle.get() : nullptr; }

// --- Operations -------------------------------------------------------------

float BusElementAssistant::GetCapacityByPercentage(float p) { return MaxFuel() * p; }

PassengerWaypoint* BusElementAssistant::Stair(int32_t index) {
    if (!_Instance || index < 0 || index >= static_cast<int32_t>(_Instance->stair.size())) return nullptr;
    return _Instance->stair[static_cast<size_t>(index)].get();
}

eng::GameObject* BusElementAssistant::Chair() {
    return _Instance && _Instance->chairs ? _Instance->chairs->Chair() : nullptr;
}

void BusElementAssistant::ToggleDoorButton(bool show) {
    if (_Instance && _Instance->doorButton) _Instance->doorButton->SetActive(show);
    // The button itself is set on each call, but listeners hear OnDoorButton only when the state
    // changes, so showing it twice in a row invokes them once.
    if (doorButtonShown == show) return;
    doorButtonShown = show;
    OnDoorButton.Invoke(show);
}

void BusElementAssistant::IncreaseTeloletScore(int32_t i) {
    if (_Instance) _Instance->teloletCount = saturate::Add(_Instance->teloletCount, i);
}

void BusElementAssistant::ToggleDoor() {
    BusElementAssistant* bus = _Instance.get();
    if (!bus) return;
    eng::Audio::Play("Bus_Door");
    eng::CarController* v = bus->vehicle.get();
    if (OnDoorOpen.expired()) {
        eng::Log("bus " + bus->gameObject().name +
                 ": the stop that offered the door is gone; the door works without its actions");
        OnDoorOpen.reset();
    }
    if (!bus->doorState) {
        if (OnDoorOpen) OnDoorOpen->Invoke();
        if (bus->cam) {
            // The view is noted before the switch to the door view; the other way round, closing
            // would bring back the door view instead of the earlier one.
            bus->camID = bus->cam->CurrentView();
            bus->cam->SetView(eng::CarCamera::kDoor);
        }
        OnBusDoorOpen.Invoke();
        // While the door is open the bus cannot be driven.
        if (v) v->TakeHold(kDoorHold, eng::HoldEffect{.brake = true, .cutGas = true, .takeControl = true});
        if (bus->doorAnim) {
            // Opening plays the clip forward from its start at 0; closing plays the same clip from
            // its end at 1 with speed -1, so it runs backwards.
            bus->doorAnim->SetFloat("speed", 1.0f);
            bus->doorAnim->Play("Door", 0, 0.0f);
        }
    } else {
        if (bus->cam) bus->cam->SetView(bus->camID);
        ToggleDoorButton(false);
        // The stop's boarding must not run twice for one stop.
        if (OnDoorOpen) OnDoorOpen->RemoveAllListeners();
        OnBusDoorClose.Invoke();
        // Only the door's own hold goes: a driver still holding the brake keeps it.
        if (v) v->ReleaseHold(kDoorHold);
        if (bus->doorAnim) {
            bus->doorAnim->SetFloat("speed", -1.0f);
            bus->doorAnim->Play("Door", 0, 1.0f);
        }
    }
    // Flipped last, so the listeners invoked above still read the old state through DoorOpen.
    bus->doorState = !bus->doorState;
}

void BusElementAssistant::SpawnBus(const eng::Vector3& position, const eng::Quaternion& rotation) {
    BusElementAssistant* bus = _Instance.get();
    if (!bus) return;
    if (bus->vehicle)
        bus->vehicle->ResetVehicle(position, rotation);
    else {
        bus->transform().SetPosition(position);
        bus->transform().SetRotation(rotation);
    }
    if (bus->cam) bus->cam->gameObject().SetActive(true);
    if (bus->uiCanvas) bus->uiCanvas->SetActive(true);
    IsSpawned = true;
}

void BusElementAssistant::Reset() {
    totalDistance = 0.0f;
    if (chairs) chairs->Reset();
}

void BusElementAssistant::TerminalStop() {
    std::vector<eng::Ref<eng::Component>> riders;
    for (eng::Component* c : GetComponentsInChildren<eng::Component>())
        if (dynamic_cast<IPassenger*>(c)) riders.emplace_back(c);
    StartRoutine("TerminalStop", GetOffOneByOne(std::move(riders)));
}

// The list is taken by value because the coroutine outlives the TerminalStop call that built it.
// The wait comes before each rider, so three riders leave after one, two and three intervals.
eng::Routine BusElementAssistant::GetOffOneByOne(std::vector<eng::Ref<eng::Component>> passengers) {
    for (auto& p : passengers) {
        co_await eng::Wait(kGetOffInterval);
        // A rider may be gone after the wait; the cast of a null pointer gives null, and that
        // rider is skipped.
        if (auto* rider = dynamic_cast<IPassenger*>(p.get())) rider->GetOffBus();
    }
}

void BusElementAssistant::DeleteLastSession() {
    eng::SaveStore& s = eng::StoreFile::Default().save();
    // LAST_FUEL is not among these keys, so the fuel left in the tank outlasts the trip.
    for (const char* key : {EasySaveManager::LAST_POS, EasySaveManager::LAST_ROT, EasySaveManager::LAST_DISTANCE,
                            EasySaveManager::LAST_PASSENGER, EasySaveManager::LAST_TELOLET,
                            EasySaveManager::START_SESSION})
        s.Delete(key);
}

// --- Lifecycle --------------------------------------------------------------

void BusElementAssistant::Awake() {
    _Instance = this;
    IsSpawned = false;
    doorButtonShown = false;  // a new bus starts with no stop offering the door
    chairs = GetComponentInChildren<IntereriorChair>(true);
    vehicle = GetComponent<eng::CarController>();
}

void BusElementAssistant::OnDestroy() {
    // A newer bus may have taken _Instance in its Awake before this one is destroyed, and its
    // registration must stay.
    if (_Instance.get() != this) return;
    _Instance.reset();
    doorButtonShown = false;
}

void BusElementAssistant::OnEnable() {
    // OnDisable removes these same three pairs; a subscription added here needs its Remove there,
    // or enabling the bus again would add it twice.
    GameManager::OnTripStart.Add(this, &BusElementAssistant::Reset);
    GameManager::OnTripEnd.Add(this, &BusElementAssistant::TerminalStop);
    GameManager::OnTripEnd.Add(this, &BusElementAssistant::DeleteLastSession);
    if (driveStart_.begun) startPlayTime = eng::Clock::Now();  // enabled again: a new span of play
    const bool sdd = EasySaveManager::IsSDD();
    if (bodySHD) bodySHD->SetActive(!sdd);
    passengerFee = sdd ? kSddFare : kShdFare;
    WearGarageItems();
    EnableControls();
}

// A damaged or edited save may name an item the scene does not have: log and skip it.
template <class T>
static const T* Pick(const std::vector<T>& items, int32_t index, const char* what, const std::string& bus) {
    // The pointer leads into items itself, so it must be used before the vector changes. An empty
    // list gives null with no log line.
    if (index >= 0 && index < static_cast<int32_t>(items.size())) return &items[static_cast<size_t>(index)];
    if (!items.empty())
        eng::Log("bus " + bus + ": the garage fitted " + what + " " + std::to_string(index) + " but the bus has " +
                 std::to_string(items.size()) + "; it keeps what it wears");
    return nullptr;
}

void BusElementAssistant::WearGarageItems() {
    if (const auto* tex = Pick(livery, EasySaveManager::Livery(), "livery", gameObject().name)) {
        if (liveryMaterial) liveryMaterial->mainTexture = *tex;
        if (kacaMaterial) kacaMaterial->mainTexture = *tex;
    }
    if (const auto* offset = Pick(velgOffset, EasySaveManager::Velg(), "rim", gameObject().name))
        if (velgMaterial) velgMaterial->textureOffset = *offset;
    auto fit = [this](eng::Ref<eng::MeshFilter>& holder, const std::vector<std::shared_ptr<eng::Mesh>>& meshes,
                      int32_t index, const char* what) {
        if (!holder) return;
        // A negative index means no bumper: Pick is not asked, so nothing is logged, and the null
        // mesh switches the holder off below.
        const std::shared_ptr<eng::Mesh>* mesh = index >= 0 ? Pick(meshes, index, what, gameObject().name) : nullptr;
        if (mesh) holder->sharedMesh = *mesh;
        holder->gameObject().SetActive(mesh != nullptr);
    };
    fit(frontBumperMeshFilter, bumperFront, EasySaveManager::FRONT_BUMPER(), "front bumper");
    fit(rearBumperMeshFilter, bumperRear, EasySaveManager::REAR_BUMPER(), "rear bumper");
}

void BusElementAssistant::Start() {
    fuel = EasySaveManager::FuelInTank(maxFuel);
    // The fuel must be loaded first: with firstFrame true, a tank that is already empty is
    // announced here, while the later calls from Update stay silent about it.
    BurnFuel(eng::Time::deltaTime, true);
    startPlayTime = eng::Clock::Now();
    // SaveDrive compares against this snapshot, and begun tells both it and OnEnable that Start
    // has run.
    driveStart_ = DriveStart{true, totalDistance, SeatsTaken(), teloletCount};
    if (totalChairLabel && chairs) {
        char text[16];
        std::snprintf(text, sizeof text, "%02d", chairs->Total());
        totalChairLabel->text = text;
        if (totalChairLabel2) totalChairLabel2->text = text;
    }
}

void BusElementAssistant::Update() {
    CountDistance(eng::Time::deltaTime);
    BurnFuel(eng::Time::deltaTime, false);
    // An empty tank stops the bus: the gas is cut until fuel is in the tank again.
    if (vehicle && (fuel <= 0.0f) != vehicle->IsHeld(kEmptyTankHold)) {
        // Reached only when the hold and the tank disagree, so the hold is taken once as the fuel
        // runs out and released once after refuelling, not on every frame.
        if (fuel <= 0.0f) vehicle->TakeHold(kEmptyTankHold, eng::HoldEffect{.cutGas = true});
        else vehicle->ReleaseHold(kEmptyTankHold);
    }
}

void BusElementAssistant::CountDistance(float dt) {
    const float speed = vehicle ? vehicle->speed : 0.0f;
    // At 36 km/h a frame of 0.5 s adds 0.5 / 3600 * 36 = 0.005 km.
    distanceIncrement = dt / kSecondsPerHour * speed;
    totalDistance += distanceIncrement;
}

void BusElementAssistant::BurnFuel(float dt, bool firstFrame) {
    // Each emptying is announced once: the frame that burns the last 0.001 litres still enters
    // here, and the next finds the tank at 0 with firstFrame false and does nothing. Refuelling
    // arms the announcement again.
    if (fuel > 0.0f) {
        const float speed = vehicle ? vehicle->speed : 0.0f;
        // The last frame of a tank stops at empty rather than below it.
        fuel = std::max(0.0f, fuel - dt / kSecondsPerHour * speed * kLitresPerRawKm);
        ShowFuel();
        if (fuel <= 0.0f) {
            GameManager::StartEmptyFuel();
            eng::Audio::Play("Empty_Fuel");
        }
    } else if (firstFrame) {
        // A tank left empty by the last drive is announced as soon as the city starts.
        ShowFuel();
        GameManager::StartEmptyFuel();
        eng::Audio::Play("Empty_Fuel");
    }
}

void BusElementAssistant::ShowFuel() {
    // 30 of 120 litres fill 0.25 of the gauge; a maxFuel of 0 shows an empty gauge instead of
    // dividing by zero.
    const float fill = maxFuel > 0.0f ? fuel / maxFuel : 0.0f;
    if (fuelImg) fuelImg->fillAmount = fill;
    if (fuelImg2) fuelImg2->fillAmount = fill;
}

void BusElementAssistant::OnDisable() {
    GameManager::OnTripStart.Remove(this, &BusElementAssistant::Reset);
    GameManager::OnTripEnd.Remove(this, &BusElementAssistant::TerminalStop);
    GameManager::OnTripEnd.Remove(this, &BusElementAssistant::DeleteLastSession);
    // The zero time point means no span is open, as when the bus is disabled before Start. The
    // cast drops the fraction, so 90.7 s count as 90.
    if (startPlayTime != eng::Clock::TimePoint{}) {
        EasySaveManager::SetPlayTime(
            std::chrono::duration_cast<std::chrono::seconds>(eng::Clock::Now() - startPlayTime));
        startPlayTime = {};  // counted once; enabling again starts a new span
    }
    DisableControls();
    SaveDrive();
}

void BusElementAssistant::SaveDrive() {
    if (!driveStart_.begun) return;  // never ran: it read nothing and changed nothing
    eng::SaveStore& s = eng::StoreFile::Default().save();
    s.Save(EasySaveManager::LAST_FUEL, fuel);  // read on the first frame, so always this bus's own
    // The exact comparison works because a bus that stood still has added only 0 to the value
    // copied at Start, so the two stay equal and the key is not written.
    if (totalDistance != driveStart_.distance) s.Save(EasySaveManager::LAST_DISTANCE, totalDistance);
    if (const int32_t seated = SeatsTaken(); seated != driveStart_.passengers)
        s.Save(EasySaveManager::LAST_PASSENGER, seated);
    if (teloletCount != driveStart_.telolet) s.Save(EasySaveManager::LAST_TELOLET, teloletCount);
}

}  // namespace game
