#pragma once
// The route a CarAI drives: points in order, driven round and round. When the
// list is left empty, the object's children are the points, in child order.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace eng {

class GameObject;

class WaypointsContainer : public Component {
public:
    std::vector<Ref<GameObject>> waypoints;

    // The points, gathered from the children on first use if none were set;
    // destroyed points are dropped.
    const std::vector<Ref<GameObject>>& Points();
};

}  // namespace eng
