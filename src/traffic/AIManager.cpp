/*
 * Hands out pooled traffic cars, and passenger and police templates, through static calls that go
 * to the one manager in _Instance. Awake sets that reference and Start makes the pools. AI()
 * counts its cars against maxAI, GetAI() does not, and a car's OnRecycled event lowers the count
 * by way of CarBack while the manager is enabled.
 */
#include "traffic/AIManager.h"

#include <string>

#include "core/EasySaveManager.h"
#include "core/PassengerBehaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "traffic/AIWheelDrive.h"
#include "ui/UIManager.h"
#include "util/ObjectPool.h"

namespace game {

namespace {
constexpr int32_t kFirstCommon = 2;  // entries from here on are the everyday cars
}

AIWheelDrive* AIManager::SpawnEntry(int32_t index) {
    if (index < 0 || size_t(index) >= ais.size() || !ais[size_t(index)]) return nullptr;
    return &ObjectPool::Spawn(*ais[size_t(index)]);
}

AIWheelDrive* AIManager::AI() {
    AIManager* m = _Instance.get();
    if (!m || m->spawnedAI >= m->maxAI) return nullptr;
    const int32_t n = int32_t(m->ais.size());
    // Checked before the count goes up, so a list too short for everyday cars costs no place under
    // the cap.
    if (n <= kFirstCommon) return nullptr;
    ++m->spawnedAI;
    int32_t index = 0;
    // With five templates a draw of 11 to 99 takes one of entries 2 to 4. A draw of 10 or less
    // rolls again: 6 to 9 takes entry 1, 0 to 5 entry 0.
    if (eng::Random::Range(0, kPercent) > kRareAtOrBelow)
        index = eng::Random::Range(kFirstCommon, n);
    else
        index = eng::Random::Range(0, kTenths) > kSecondAbove ? 1 : 0;
    return m->SpawnEntry(index);
}

AIWheelDrive* AIManager::GetAI(bool bus) {
    AIManager* m = _Instance.get();
    if (!m) return nullptr;
    const int32_t n = int32_t(m->ais.size());
    const int32_t from = bus ? 1 : kFirstCommon;
    if (n <= from) return nullptr;
    return m->SpawnEntry(eng::Random::Range(from, n));
}

const eng::Prefab<PassengerBehaviour>* AIManager::Passenger() {
    AIManager* m = _Instance.get();
    if (!m || m->passengers.empty()) return nullptr;
    return m->passengers[size_t(eng::Random::Range(0, int(m->passengers.size())))];
}

const eng::PrefabBase* AIManager::Polisi() { return _Instance ? _Instance->polisiTilang : nullptr; }

void AIManager::OnRecycle() {
    if (AIManager* m = _Instance.get()) --m->spawnedAI;
}

void AIManager::Recycle() {
    // Parked directly, not through the cars' own recycle: the count is reset, not lowered.
    for (AIWheelDrive* car : eng::Engine::Get().FindObjectsOfType<AIWheelDrive>()) ObjectPool::Recycle(*car);
    // Also clears whatever uncounted cars had taken off the count by coming back.
    spawnedAI = 0;
}

void AIManager::SetMaxAI(int32_t i) {
    maxAI = i == EasySaveManager::kQualityLow ? kCapLow : i == EasySaveManager::kQualityMedium ? kCapMedium : kCapHigh;
}

void AIManager::Awake() { _Instance = this; }

void AIManager::Start() {
    // This only warns; pools are still made below for the templates there are, and AI() itself
    // refuses so short a list.
    if (ais.size() <= size_t(kFirstCommon))
        eng::Log("traffic: " + gameObject().name + " has " + std::to_string(ais.size()) +
                 " car templates, fewer than three; no traffic is handed out");
    for (const auto* t : ais)
        if (t) ObjectPool::CreatePool(*t);
    for (const auto* t : passengers)
        if (t) ObjectPool::CreatePool(*t);
    if (polisiTilang) ObjectPool::CreatePool(*polisiTilang);
}

// The quality is announced when the player changes it; the stored one applies
// at once, so a fresh start has traffic before any announcement.
void AIManager::OnEnable() {
    UIManager::OnQualitySet.Add(this, &AIManager::SetMaxAI);
    AIWheelDrive::OnRecycled.Add(this, &AIManager::CarBack);
    SetMaxAI(EasySaveManager::Quality());
}

void AIManager::OnDisable() {
    UIManager::OnQualitySet.Remove(this, &AIManager::SetMaxAI);
    AIWheelDrive::OnRecycled.Remove(this, &AIManager::CarBack);
}

void AIManager::OnDestroy() {
    // A manager that has since replaced this one keeps its place.
    if (_Instance.get() == this) _Instance.reset();
}

// Lowers the count of the manager in _Instance, whichever manager heard the event.
void AIManager::CarBack(AIWheelDrive&) { OnRecycle(); }

}  // namespace game
