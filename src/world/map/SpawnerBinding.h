#pragma once
// The map features that put traffic on the road, bound to their components:
// a spawn zone (AISpawner: a burst of cars on the zone's lane points when
// the bus drives in), a queue spawner (AISpawner2: a line of cars on the lane
// ahead of the zone, all at once, when the bus drives in), a crowd area
// (CrowdArea: people on a paved square, shown as the camera nears it, and
// cars sent out from the lane beside it when the bus comes) and the bus's
// start point (SpawnPoint). The lanes are the waypoints under the city's
// "Lanes", one per lane point of the map, in the map's order.
#include <string>

#include "platform/engine/Math.h"

namespace eng {
class GameObject;
}

namespace game::map {

struct MapFile;

class SpawnerBinding {
public:
    static constexpr const char* kLanesName = "Lanes";

    static void SpawnZone(eng::GameObject& o, const MapFile& file, eng::Vector3 size);
    static void QueueSpawner(eng::GameObject& o, const MapFile& file, eng::Vector3 size, int cars);
    static void CrowdArea(eng::GameObject& o, const MapFile& file, eng::Vector3 size, int totalAI);
    static void StartPoint(eng::GameObject& o, const std::string& location);
};

}  // namespace game::map
