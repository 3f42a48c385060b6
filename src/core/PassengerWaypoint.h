#pragma once
// A point of a walking path that figures go both ways on: the bus's boarding
// path (up along `nextTargets`, down along `previousTarget`) and a terminal's
// gathering point.
#include <vector>

#include "platform/engine/Ref.h"
#include "traffic/Waypoint.h"

namespace game {

class PassengerWaypoint : public Waypoint {
public:
    std::vector<eng::Ref<Waypoint>> previousTarget;  // empty: the bottom of the path

    // None at the bottom; otherwise one of `previousTarget` drawn uniformly.
    // A point that is no walking-path point counts as none.
    PassengerWaypoint* Prev() const;
    // `Next`, with a point that is no walking-path point counted as none.
    PassengerWaypoint* NextOnPath() const;
};

}  // namespace game
