#pragma once
// The traffic of a driving scene: the manager with the traffic car and
// passenger templates, and the spawn sphere with its probe. The bus's spawn
// zone (BusElementAssistant::spawnerAdd, which follows it and which its debug
// switch flips) gets the volumes tagged "AddWaypoint", ahead, behind and to
// both sides of the bus, well out of its way: lane points inside them are the
// spawn candidates. A lane point stops being one as it leaves them, so the
// bus's removal zone needs no volume (none of these comes near the bus).
namespace eng {
class GameObject;
}

namespace scenes {

void BuildCityTraffic(eng::GameObject& bus);

}  // namespace scenes
