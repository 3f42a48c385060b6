/*
 * Maintains the short candidate list that waypoints reach through the shared Instance.
 */
#include "traffic/SpawnSphere.h"

#include <algorithm>

#include "traffic/Waypoint.h"

namespace game {

void SpawnSphere::AddWaypoint(Waypoint* p) {
    if (!p) return;
    // Makes room for one entry: at size 4 it erases 4 - 4 + 1 = 1 from the front.
    if (wp.size() >= kMaxCandidates) wp.erase(wp.begin(), wp.begin() + long(wp.size() - kMaxCandidates + 1));
    wp.emplace_back(p);
}

void SpawnSphere::RemoveWaypoint(Waypoint* p) {
    auto it = std::find_if(wp.begin(), wp.end(), [p](const eng::Ref<Waypoint>& w) { return w.get() == p; });
    if (it != wp.end()) wp.erase(it);
}

void SpawnSphere::Awake() { Instance = this; }

void SpawnSphere::OnDestroy() {
    // Another sphere may have taken over Instance since; its entry must stay.
    if (Instance.get() == this) Instance.reset();
}

}  // namespace game
