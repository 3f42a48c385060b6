#pragma once
// The city's traffic: owns the car, passenger and police templates and their
// pools, and the population cap, and hands out cars to the spawners. A
// counted car (AI) raises `spawnedAI` and is refused at `maxAI`; an uncounted
// one (GetAI, the queue spawners') is never refused. Every car that gives
// itself back lowers the count, counted or not, so the count may go below the
// cars out and below zero; nothing clamps it.
//
// The cap follows the graphics quality: the stored quality when the manager
// is enabled, then every OnQualitySet. Lowering it removes no car; it only
// stops handing out new ones until enough have gone back.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

namespace game {

class AIWheelDrive;
class PassengerBehaviour;

class AIManager : public eng::Component {
public:
    static constexpr int32_t kCapLow = 10, kCapMedium = 15, kCapHigh = 20;
    static constexpr int32_t kPercent = 100;
    static constexpr int32_t kRareAtOrBelow = 10;  // of a draw 0..99: 11 in 100 take entry 0 or 1
    static constexpr int32_t kTenths = 10;
    static constexpr int32_t kSecondAbove = 5;     // of a draw 0..9: 4 in 10 of the rare ones take entry 1

    static inline eng::Ref<AIManager> _Instance;

    // Entries 0 and 1 are drawn rarely; the list holds at least three.
    std::vector<const eng::Prefab<AIWheelDrive>*> ais;
    std::vector<const eng::Prefab<PassengerBehaviour>*> passengers;
    const eng::PrefabBase* polisiTilang = nullptr;  // the traffic police's template; none until it is built
    int32_t spawnedAI = 0;  // counted cars out and not given back
    int32_t maxAI = 0;      // none until a quality is known

    // One counted car at the origin for the caller to place, or none at the cap.
    static AIWheelDrive* AI();
    // One uncounted car: from entries 1.. for a bus, 2.. otherwise. None only
    // without a manager or with too few templates.
    static AIWheelDrive* GetAI(bool bus);
    // A passenger template drawn evenly; none without a manager or passengers.
    static const eng::Prefab<PassengerBehaviour>* Passenger();
    static const eng::PrefabBase* Polisi();
    // Called by a car whose own recycle fired.
    static void OnRecycle();

    // Parks every traffic car of the scene and sets the count to 0; called
    // right after the bus is moved back to a saved place.
    void Recycle();
    // 0 → 10 cars, 1 → 15, anything else → 20.
    void SetMaxAI(int32_t i);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AIWheelDrive* SpawnEntry(int32_t index);
    void CarBack(AIWheelDrive& car);
};

}  // namespace game
