#pragma once
// The layer of spawning: lane waypoints carry a small trigger on "Waypoint"
// that meets only the spawn volumes (on the same layer), so the thousands of
// markers cost no pairs with the city or its traffic. The layer matrix
// belongs to a physics world: Separate sets it for the current one.
#include <cstdint>
#include <vector>

namespace game {

class Waypoint;

class SpawnLayers {
public:
    static constexpr float kMarkerRadius = 0.5f;  // metres

    static int Marker();
    static void Separate();
    // A marker trigger on each of `lanes`, so the spawn volumes find them.
    static void AddMarkers(const std::vector<Waypoint*>& lanes);
};

}  // namespace game
