#pragma once
// A bus stop (halte): a zone on the kerb-side lane with passengers waiting at
// its spots. Once the bus has stopped inside (see TriggerCheckSpeed) on the
// right side, the door button shows and the stop's `OnBusStop` becomes the
// bus's `OnDoorOpen`: opening the door sends every waiting passenger to the
// bus at once. Closing the door drops those calls, so a second opening sends
// nobody until the stop is populated again.
//
// The right side: the stop faces the road (its own forward axis, the way its
// passengers look); with the door on the bus's `boardingSide`, the stop must
// lie on that side of the bus's heading.
//
// How many wait: 2 to `maxNPC` - 1, drawn at each Populate, at distinct spots;
// `maxNPC` is clamped to the number of spots when enabled, so one spot always
// stays free and a stop never spawns more passengers than it has spots. A stop
// too small for that range (`maxNPC` of 2 or less) takes `maxNPC` - 1, at least
// none, rather than drawing from an empty range.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/TriggerCheckSpeed.h"
#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

namespace game {

class HumanSpawnPoint;
class PassengerBehaviour;

// The side of the bus its passenger door is on, which must face the stop.
enum class eBOARDING_SIDE { LEFT, RIGHT };

class HalteBehaviour : public TriggerCheckSpeed {
public:
    static constexpr int32_t kFewestPassengers = 2;
    static constexpr int32_t kHesitantAbove = 70;  // of a draw 0..99: 29 in 100 may refuse at the door
    static constexpr int32_t kPercent = 100;
    static constexpr int32_t kWidestTurn = 45;     // degrees either way an idle waiting passenger is turned
    static constexpr const char* kWrongSide = "wrong side";

    std::vector<eng::Ref<HumanSpawnPoint>> spawnPoint;           // where passengers can wait; scene-set
    std::vector<eng::Ref<HumanSpawnPoint>> availableSpawnPoint;  // still free during a populate
    std::vector<eng::Ref<PassengerBehaviour>> spawnedNPC;        // those this stop spawned and still looks after
    int32_t maxNPC = 6;                                          // exclusive upper bound of passengers
    eBOARDING_SIDE boardingSide = eBOARDING_SIDE::LEFT;
    // The stop fills itself when it starts, and again once the bus it boarded has
    // left the zone; otherwise the scene's wiring calls Populate.
    bool autoPopulate = false;
    eng::Vector3 forward{0.0f, 0.0f, 1.0f};  // the way it faces, towards the road; computed when enabled
    eng::Quaternion forwardQ{1.0f, 0.0f, 0.0f, 0.0f};

    // A random passenger template, until the traffic manager offers its own;
    // the scenes set it. None: the stop stays empty.
    static inline std::function<const eng::Prefab<PassengerBehaviour>*()> Passenger;

    // The stop the player's bus is inside now, or none.
    static HalteBehaviour* BusInside();

    // Returns the passengers not on a bus to the pool and fills the stop anew.
    void Populate();
    // Returns the stop's passengers that are not on a bus to the pool and forgets the rest.
    void RecycleNPC();
    // Shows or hides the bus's door button.
    void ToogleDoorButton(bool b);
    // Whether a bus heading along `busForward` stands with its door towards this stop.
    bool OnRightSide(const eng::Vector3& busForward) const;

    void SpeedBelowThreshold() override;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

protected:
    void BusEntered() override;
    void BusLeft() override;

private:
    int32_t DrawCount() const;
    void SpawnAt(HumanSpawnPoint& spot, const eng::Prefab<PassengerBehaviour>& model);
    void LetGoOfTheBus();
    bool OffersTheDoor() const;
    void DoorOpened();

    bool boarded_ = false;  // the door opened here since the last populate
    static inline eng::Ref<HalteBehaviour> busInside_;
};

}  // namespace game
