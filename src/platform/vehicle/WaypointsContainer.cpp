/*
 * Builds the route lazily from child objects and prunes it on every call.
 */
#include "platform/vehicle/WaypointsContainer.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace eng {

const std::vector<Ref<GameObject>>& WaypointsContainer::Points() {
    if (waypoints.empty())
        for (int i = 0; i < transform().childCount(); ++i) waypoints.emplace_back(&transform().GetChild(i)->gameObject());
    // If this leaves the list empty, the next call gathers the children again.
    std::erase_if(waypoints, [](const Ref<GameObject>& p) { return !p; });
    return waypoints;
}

}  // namespace eng
