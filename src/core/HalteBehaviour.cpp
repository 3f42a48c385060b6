/*
 * Fills a bus stop with pooled passengers and lets the bus call them when its door opens. Populate
 * adds one listener per passenger to OnBusStop; SpeedBelowThreshold lends that list to the bus as
 * OnDoorOpen, and LetGoOfTheBus takes it back when the bus leaves or the stop is disabled. The
 * bus's door slot and busInside_ are shared by all stops, so a stop clears them only while they
 * still point to itself.
 */
#include "core/HalteBehaviour.h"

#include <algorithm>

#include "core/BusElementAssistant.h"
#include "core/HumanSpawnPoint.h"
#include "core/NPCAnimation.h"
#include "core/PassengerBehaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/MemberRef.h"
#include "platform/engine/Random.h"
#include "platform/vehicle/CarController.h"
#include "util/ObjectPool.h"

namespace game {

HalteBehaviour* HalteBehaviour::BusInside() { return busInside_.get(); }

// --- Lifecycle --------------------------------------------------------------

void HalteBehaviour::OnEnable() {
    eng::Vector3 facing = transform().forward();
    facing.y = 0.0f;
    // A stop facing straight up or down has no level direction left, and normalizing a zero vector
    // would divide by zero, so it falls back to +z.
    forward = eng::Magnitude(facing) > 0.0f ? eng::Normalized(facing) : eng::Vector3(0.0f, 0.0f, 1.0f);
    forwardQ = eng::Quat::LookRotation(forward);
    maxNPC = std::clamp(maxNPC, 0, static_cast<int32_t>(spawnPoint.size()));
    BusElementAssistant::OnBusDoorOpen.Add(this, &HalteBehaviour::DoorOpened);
}

void HalteBehaviour::Start() {
    if (autoPopulate) Populate();
}

// Disabled or unloaded with its map: the bus keeps no call into this stop
// and no door button it offered. Its passengers belong to its scene and go
// with it; any already on the bus ride on.
void HalteBehaviour::OnDisable() {
    BusElementAssistant::OnBusDoorOpen.Remove(this, &HalteBehaviour::DoorOpened);
    CancelInvoke(kCheckName);
    // LetGoOfTheBus hides the door button whoever offered it, so a stop without the bus must not
    // call it.
    if (isInside) LetGoOfTheBus();
    isInside = false;
}

// --- The bus in the zone ----------------------------------------------------

void HalteBehaviour::BusEntered() {
    // Set before the base class reacts, so whatever that sets off already finds this stop through
    // BusInside.
    busInside_ = this;
    TriggerCheckSpeed::BusEntered();
}

void HalteBehaviour::BusLeft() {
    TriggerCheckSpeed::BusLeft();
    // Comes before Populate, which empties and refills the very list the bus was holding.
    LetGoOfTheBus();
    // Those who gave up on the way, and the empty spots, are refreshed once the bus has gone.
    if (autoPopulate && boarded_) Populate();
}

void HalteBehaviour::LetGoOfTheBus() {
    // If the bus has already entered another stop's zone, that stop's entry must survive.
    if (busInside_.get() == this) busInside_.reset();
    ToogleDoorButton(false);
    if (OffersTheDoor()) BusElementAssistant::OnDoorOpen.reset();
}

// Compares addresses, so another stop's list never matches, even with equal contents.
bool HalteBehaviour::OffersTheDoor() const { return BusElementAssistant::OnDoorOpen.get() == &OnBusStop; }

void HalteBehaviour::DoorOpened() {
    // The door event reaches every enabled stop; only the one whose list the bus holds counts it
    // as a boarding.
    if (OffersTheDoor()) boarded_ = true;
}

bool HalteBehaviour::OnRightSide(const eng::Vector3& busForward) const {
    // The vertical part of busForward x forward: positive when the stop faces
    // to the right of the heading, so it stands on the bus's left.
    const float turn = busForward.z * forward.x - busForward.x * forward.z;
    // A bus heading +z beside a stop facing +x gives turn = 1 * 1 - 0 * 0 = 1, which fits a
    // left-hand door. A stop facing exactly along or against the heading gives 0 and is refused
    // for either side.
    return boardingSide == eBOARDING_SIDE::LEFT ? turn > 0.0f : turn < 0.0f;
}

void HalteBehaviour::SpeedBelowThreshold() {
    const eng::CarController* vehicle = BusElementAssistant::Vehicle();
    if (!vehicle) return;
    if (!OnRightSide(vehicle->transform().forward())) {
        eng::Log(kWrongSide);
        return;
    }
    ToogleDoorButton(true);
    BusElementAssistant::OnDoorOpen = eng::MemberRef<eng::ActionList>(*this, OnBusStop);
}

void HalteBehaviour::ToogleDoorButton(bool b) { BusElementAssistant::ToggleDoorButton(b); }

// --- Passengers -------------------------------------------------------------

int32_t HalteBehaviour::DrawCount() const {
    // The upper bound of the draw is exclusive: a maxNPC of 6 gives 2 to 5 and 3 gives 2 each
    // time. Below that there is no draw: 2 gives 1, and 1 or 0 give none.
    if (maxNPC <= kFewestPassengers) return std::max(0, maxNPC - 1);
    return eng::Random::Range(kFewestPassengers, maxNPC);
}

void HalteBehaviour::Populate() {
    RecycleNPC();
    boarded_ = false;
    availableSpawnPoint.clear();
    for (const auto& spot : spawnPoint)
        if (spot) availableSpawnPoint.push_back(spot);
    // The old listeners belong to the previous passengers. Left in place, they could call one that
    // the pool has since handed out elsewhere.
    OnBusStop.RemoveAllListeners();
    const eng::Prefab<PassengerBehaviour>* first = Passenger ? Passenger() : nullptr;
    if (!first) {
        eng::Log("bus stop " + gameObject().name + ": no passenger models are offered; it stays empty");
        return;
    }
    // Unset spots were skipped above, so fewer may be free than maxNPC allows: with 6 listed, 2 of
    // them unset, a draw of 5 becomes 4.
    const int32_t count = std::min(DrawCount(), static_cast<int32_t>(availableSpawnPoint.size()));
    for (int32_t i = 0; i < count; ++i) {
        const size_t pick = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(availableSpawnPoint.size())));
        HumanSpawnPoint& spot = *availableSpawnPoint[pick];
        // The template already fetched for the check serves the first passenger, and stands in
        // whenever a later request returns none.
        const eng::Prefab<PassengerBehaviour>* model = i == 0 ? first : Passenger();
        SpawnAt(spot, model ? *model : *first);
        // Removing the used spot keeps two passengers from sharing it.
        availableSpawnPoint.erase(availableSpawnPoint.begin() + static_cast<std::ptrdiff_t>(pick));
    }
}

void HalteBehaviour::SpawnAt(HumanSpawnPoint& spot, const eng::Prefab<PassengerBehaviour>& model) {
    const bool idle = spot.defaultAnimation == 0;
    const float turn = idle ? static_cast<float>(eng::Random::Range(-kWidestTurn, kWidestTurn)) : 0.0f;
    const bool hesitant = eng::Random::Range(0, kPercent) > kHesitantAbove;
    ObjectPool::CreatePool(model);
    // The random turn is about the vertical axis and added to the stop's own facing, so idle
    // passengers look roughly towards the road.
    PassengerBehaviour& passenger =
        ObjectPool::Spawn(model, spot.transform().position(), eng::Quat::AngleAxis(turn, eng::Vec::up) * forwardQ);
    // Written on every spawn, false included, since a pooled passenger may still carry the value
    // from its last use.
    passenger.isRandom = hesitant;
    if (passenger.anim) {
        passenger.anim->defaultClip = spot.defaultAnimation;
        passenger.anim->Play(spot.defaultAnimation);
    }
    spawnedNPC.emplace_back(passenger);
    // Captures a Ref that is tested at the call, so a passenger gone by then is skipped.
    OnBusStop.AddListener([waiting = eng::Ref<PassengerBehaviour>(passenger)] {
        if (waiting) waiting->GetOnBus();
    });
}

void HalteBehaviour::RecycleNPC() {
    // Having a parent is what marks a passenger as aboard; recycling one would take it off the
    // bus.
    for (const auto& p : spawnedNPC)
        if (p && !p->transform().parent()) ObjectPool::Recycle(*p);
    spawnedNPC.clear();
}

}  // namespace game
