#pragma once
// A point of the directed graph everything that moves by itself follows:
// traffic cars along their lanes, passengers to and from the bus. A mover
// that arrives asks for `Next`; at a fork it gets a successor drawn at random.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace game {

class Waypoint : public eng::Component {
public:
    std::vector<eng::Ref<Waypoint>> nextTargets;  // empty: a dead end
    float targetAngularSpeed = 5.0f;              // degrees per second, taken over by simple cars here
    float gizmoRadius = 1.0f;                     // metres; only for drawing the graph

    // None at a dead end; otherwise one successor drawn uniformly, anew at every read.
    Waypoint* Next() const;
};

}  // namespace game
