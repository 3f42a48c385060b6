#include "core/BusElementAssistant.h"

#include <cstdio>

#include "core/EasySaveManager.h"
#include "core/GameManager.h"
#include "core/IntereriorChair.h"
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

namespace game {

using BEA = BusElementAssistant;

// --- Derived values ---------------------------------------------------------

float BEA::Distance() { return _Instance ? _Instance->totalDistance : 0.0f; }
float BEA::TotalDistance() { return Distance() * 16.0f; }
int32_t BEA::TeloletCount() { return _Instance ? _Instance->teloletCount : 0; }

int32_t BEA::SeatsTaken() const {
    return chairs ? static_cast<int32_t>(chairs->chairs.size()) - chairs->FreeCount() : 0;
}

int32_t BEA::TotalPassenger() { return _Instance ? _Instance->SeatsTaken() : 0; }

int32_t BEA::PassengerBonus() { return _Instance ? TotalPassenger() * _Instance->passengerFee : 0; }
int32_t BEA::TeloletBonus() { return TeloletCount() * 100; }
int32_t BEA::DistanceBonus() {
    return _Instance ? static_cast<int32_t>(TotalDistance() * static_cast<float>(_Instance->bonusDistance)) : 0;
}

bool BEA::ChairAvailable() {
    return _Instance && _Instance->chairs && IntereriorChair::Limit() < _Instance->chairs->FreeCount();
}

bool BEA::DoorOpen() { return _Instance && _Instance->doorState; }
float BEA::Fuel() { return _Instance ? _Instance->fuel : 0.0f; }
void BEA::SetFuel(float litres) {
    if (_Instance) _Instance->fuel = litres;
}
float BEA::MaxFuel() { return _Instance ? _Instance->maxFuel : 0.0f; }
eng::GameObject* BEA::Driver() { return _Instance ? _Instance->driverSeat.get() : nullptr; }
eng::CarController* BEA::Vehicle() { return _Instance ? _Instance->vehicle.get() : nullptr; }

// --- Operations -------------------------------------------------------------

float BEA::GetCapacityByPercentage(float p) { return MaxFuel() * p; }

eng::GameObject* BEA::Stair(int32_t index) {
    if (!_Instance || index < 0 || index >= static_cast<int32_t>(_Instance->stair.size())) return nullptr;
    return _Instance->stair[static_cast<size_t>(index)].get();
}

eng::GameObject* BEA::Chair() { return _Instance && _Instance->chairs ? _Instance->chairs->Chair() : nullptr; }

void BEA::ToggleDoorButton(bool show) {
    if (_Instance && _Instance->doorButton) _Instance->doorButton->SetActive(show);
}

void BEA::IncreaseTeloletScore(int32_t i) {
    if (_Instance) _Instance->teloletCount += i;
}

void BEA::ToggleDoor() {
    BEA* bus = _Instance.get();
    if (!bus) return;
    eng::Audio::Play("Bus_Door");
    eng::CarController* v = bus->vehicle.get();
    if (!bus->doorState) {
        if (OnDoorOpen) OnDoorOpen->Invoke();
        if (bus->cam) {
            bus->camID = bus->cam->CurrentView();
            bus->cam->SetView(eng::CarCamera::kDoor);
        }
        OnBusDoorOpen.Invoke();
        if (v) {
            v->brakeInput = 1.0f;
            v->cutGas = true;
            v->canControl = false;
        }
        if (bus->doorAnim) {
            bus->doorAnim->SetFloat("speed", 1.0f);
            bus->doorAnim->Play("Door", 0, 0.0f);
        }
    } else {
        if (bus->cam) bus->cam->SetView(bus->camID);
        ToggleDoorButton(false);
        // The stop's boarding must not run twice for one stop.
        if (OnDoorOpen) OnDoorOpen->RemoveAllListeners();
        OnBusDoorClose.Invoke();
        if (v) {
            v->canControl = true;
            v->cutGas = false;
        }
        if (bus->doorAnim) {
            bus->doorAnim->SetFloat("speed", -1.0f);
            bus->doorAnim->Play("Door", 0, 1.0f);
        }
    }
    bus->doorState = !bus->doorState;
}

void BEA::SpawnBus(const eng::Vector3& position, const eng::Quaternion& rotation) {
    BEA* bus = _Instance.get();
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

void BEA::Reset() {
    totalDistance = 0.0f;
    if (chairs) chairs->Reset();
}

void BEA::TerminalStop() {
    std::vector<eng::Ref<eng::Component>> riders;
    for (eng::Component* c : GetComponentsInChildren<eng::Component>())
        if (dynamic_cast<IPassenger*>(c)) riders.emplace_back(c);
    StartRoutine("TerminalStop", GetOffOneByOne(std::move(riders)));
}

eng::Routine BEA::GetOffOneByOne(std::vector<eng::Ref<eng::Component>> passengers) {
    for (auto& p : passengers) {
        co_await eng::Wait(0.5f);
        if (auto* rider = dynamic_cast<IPassenger*>(p.get())) rider->GetOffBus();
    }
}

void BEA::DeleteLastSession() {
    eng::SaveStore& s = eng::StoreFile::Default().save();
    for (const char* key : {EasySaveManager::LAST_POS, EasySaveManager::LAST_ROT, EasySaveManager::LAST_DISTANCE,
                            EasySaveManager::LAST_PASSENGER, EasySaveManager::LAST_TELOLET,
                            EasySaveManager::START_SESSION})
        s.Delete(key);
}

// --- Lifecycle --------------------------------------------------------------

void BEA::Awake() {
    _Instance = this;
    IsSpawned = false;
    chairs = GetComponentInChildren<IntereriorChair>(true);
    vehicle = GetComponent<eng::CarController>();
}

void BEA::OnDestroy() {
    if (_Instance.get() == this) _Instance.reset();
}

void BEA::OnEnable() {
    GameManager::OnTripStart.Add(this, &BEA::Reset);
    GameManager::OnTripEnd.Add(this, &BEA::TerminalStop);
    GameManager::OnTripEnd.Add(this, &BEA::DeleteLastSession);
    const bool sdd = EasySaveManager::IsSDD();
    if (bodySHD) bodySHD->SetActive(!sdd);
    passengerFee = sdd ? 350 : 225;
    WearGarageItems();
}

// A damaged or edited save may name an item the scene does not have: log and skip it.
template <class T>
static const T* Pick(const std::vector<T>& items, int32_t index, const char* what) {
    if (index >= 0 && index < static_cast<int32_t>(items.size())) return &items[static_cast<size_t>(index)];
    if (!items.empty()) eng::Log(std::string("bus has no ") + what + " " + std::to_string(index));
    return nullptr;
}

void BEA::WearGarageItems() {
    if (const auto* tex = Pick(livery, EasySaveManager::Livery(), "livery")) {
        if (liveryMaterial) liveryMaterial->mainTexture = *tex;
        if (kacaMaterial) kacaMaterial->mainTexture = *tex;
    }
    if (const auto* offset = Pick(velgOffset, EasySaveManager::Velg(), "rim"))
        if (velgMaterial) velgMaterial->textureOffset = *offset;
    auto fit = [](eng::Ref<eng::MeshFilter>& holder, const std::vector<std::shared_ptr<eng::Mesh>>& meshes, int32_t index,
                  const char* what) {
        if (!holder) return;
        const std::shared_ptr<eng::Mesh>* mesh = index >= 0 ? Pick(meshes, index, what) : nullptr;
        if (mesh) holder->sharedMesh = *mesh;
        holder->gameObject().SetActive(mesh != nullptr);
    };
    fit(frontBumperMeshFilter, bumperFront, EasySaveManager::FRONT_BUMPER(), "front bumper");
    fit(rearBumperMeshFilter, bumperRear, EasySaveManager::REAR_BUMPER(), "rear bumper");
}

void BEA::Start() {
    fuel = EasySaveManager::Fuel();
    BurnFuel(eng::Time::deltaTime, true);
    startPlayTime = eng::Clock::Now();
    if (totalChairLabel && chairs) {
        char text[16];
        std::snprintf(text, sizeof text, "%02d", chairs->Total());
        totalChairLabel->text = text;
        if (totalChairLabel2) totalChairLabel2->text = text;
    }
}

void BEA::Update() {
    CountDistance(eng::Time::deltaTime);
    BurnFuel(eng::Time::deltaTime, false);
}

void BEA::CountDistance(float dt) {
    const float speed = vehicle ? vehicle->speed : 0.0f;
    distanceIncrement = dt / 3600.0f * speed;
    totalDistance += distanceIncrement;
}

void BEA::BurnFuel(float dt, bool firstFrame) {
    if (fuel > 0.0f) {
        const float speed = vehicle ? vehicle->speed : 0.0f;
        fuel -= dt / 1800.0f * speed * 3.5f;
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

void BEA::ShowFuel() {
    const float fill = maxFuel > 0.0f ? fuel / maxFuel : 0.0f;
    if (fuelImg) fuelImg->fillAmount = fill;
    if (fuelImg2) fuelImg2->fillAmount = fill;
}

void BEA::OnDisable() {
    GameManager::OnTripStart.Remove(this, &BEA::Reset);
    GameManager::OnTripEnd.Remove(this, &BEA::TerminalStop);
    GameManager::OnTripEnd.Remove(this, &BEA::DeleteLastSession);
    auto played = std::chrono::duration_cast<std::chrono::seconds>(eng::Clock::Now() - startPlayTime);
    if (startPlayTime != eng::Clock::TimePoint{}) EasySaveManager::SetPlayTime(played);
    eng::SaveStore& s = eng::StoreFile::Default().save();
    s.Save(EasySaveManager::LAST_DISTANCE, totalDistance);
    s.Save(EasySaveManager::LAST_FUEL, fuel);
    s.Save(EasySaveManager::LAST_PASSENGER, SeatsTaken());
    s.Save(EasySaveManager::LAST_TELOLET, teloletCount);
}

}  // namespace game
