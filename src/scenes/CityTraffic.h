#pragma once
// The traffic of a driving scene: the manager with the traffic car and
// passenger templates, and the spawn sphere with its probe. The bus's
// spawner zones (BusElementAssistant::spawnerAdd and spawnerRemove, which
// follow it and which its debug switch flips) get the volumes: tagged
// "AddWaypoint" ahead, behind and to both sides of the bus, well out of its
// way, where lane points become spawn candidates, and "RemoveWaypoint" round
// the bus, where they stop being ones.
namespace eng {
class GameObject;
}

namespace scenes {

void BuildCityTraffic(eng::GameObject& bus);

}  // namespace scenes
