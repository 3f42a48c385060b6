#pragma once
// The traffic of a driving scene: the manager with the traffic car and
// passenger templates, and the spawn sphere round the player's bus: volumes
// tagged "AddWaypoint" ahead, behind and to both sides of the bus (well out
// of its way) whose lane points become spawn candidates, and the probe that
// tries each spot before a car is put there.
namespace eng {
class GameObject;
}

namespace scenes {

void BuildCityTraffic(eng::GameObject& bus);

}  // namespace scenes
