#pragma once
// The spawner that keeps a trickle of traffic near the player. For now it
// holds its candidate list: the waypoints that currently lie inside the
// spawn volumes, filled and emptied by the waypoints themselves as the
// volumes pass over them. The same waypoint may stand in it more than once.
#include <cstddef>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace game {

class Waypoint;

class SpawnSphere : public eng::Component {
public:
    static constexpr size_t kMaxCandidates = 4;  // only the newest stay

    static inline eng::Ref<SpawnSphere> Instance;

    std::vector<eng::Ref<Waypoint>> wp;  // candidate spawn waypoints, oldest first

    // Appends `p`; a full list drops its oldest entry.
    void AddWaypoint(Waypoint* p);
    // Takes out the first occurrence of `p`; a waypoint not in the list changes nothing.
    void RemoveWaypoint(Waypoint* p);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
