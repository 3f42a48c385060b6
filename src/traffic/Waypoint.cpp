#include "traffic/Waypoint.h"

#include "platform/engine/Random.h"

namespace game {

Waypoint* Waypoint::Next() const {
    if (nextTargets.empty()) return nullptr;
    return nextTargets[size_t(eng::Random::Range(0, int(nextTargets.size())))].get();
}

}  // namespace game
