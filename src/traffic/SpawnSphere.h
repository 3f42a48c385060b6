#pragma once
// The spawner that keeps a trickle of traffic near the player. Its candidate
// list holds the waypoints that currently lie inside the spawn volumes,
// filled and emptied by the waypoints themselves as the volumes pass over
// them; the same waypoint may stand in it more than once.
//
// Its routine "SpawnCar" sends the probe to a candidate drawn from the list
// once a second, three times, then starts again 3 seconds later, for the life
// of the scene; a pass with no candidate sends nothing but keeps the rhythm.
#include <cstddef>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace game {

class SpawnCheck;
class Waypoint;

class SpawnSphere : public eng::Component {
public:
    static constexpr size_t kMaxCandidates = 4;  // only the newest stay
    static constexpr float kPassEvery = 1.0f;    // seconds
    static constexpr float kBurstEvery = 3.0f;   // seconds from a burst's last wait to the next burst
    static constexpr const char* kRoutine = "SpawnCar";

    static inline eng::Ref<SpawnSphere> Instance;

    std::vector<eng::Ref<Waypoint>> wp;  // candidate spawn waypoints, oldest first
    eng::Ref<SpawnCheck> checker;        // the probe; inactive while idle

    // Appends `p`; a full list drops its oldest entry.
    void AddWaypoint(Waypoint* p);
    // Takes out the first occurrence of `p`; a waypoint not in the list changes nothing.
    void RemoveWaypoint(Waypoint* p);
    // Starts the bursts of probes (over again, if they run).
    void Spawn();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    eng::Routine SpawnCar();
    void Probe();
};

}  // namespace game
