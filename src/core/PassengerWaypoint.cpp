/*
 * Finds the neighbouring point of a path in either direction, giving null where there is none to
 * walk to.
 */
#include "core/PassengerWaypoint.h"

#include "platform/engine/Random.h"

namespace game {

PassengerWaypoint* PassengerWaypoint::Prev() const {
    if (previousTarget.empty()) return nullptr;
    // With two points the draw is 0 or 1.
    Waypoint* p = previousTarget[size_t(eng::Random::Range(0, int(previousTarget.size())))].get();
    return dynamic_cast<PassengerWaypoint*>(p);
}

PassengerWaypoint* PassengerWaypoint::NextOnPath() const { return dynamic_cast<PassengerWaypoint*>(Next()); }

}  // namespace game
