#pragma once
// Groups the waypoints of one road in a scene, for whoever lays the road out;
// nothing in play reads it.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "traffic/Waypoint.h"

namespace game {

class WaypointContainer : public eng::Component {
public:
    std::vector<eng::Ref<Waypoint>> waypoints;
    float offset = 0.0f;  // metres
};

}  // namespace game
