#pragma once
// A point of the directed graph everything that moves by itself follows:
// traffic cars along their lanes, passengers to and from the bus. A mover
// that arrives asks for `Next`; at a fork it gets a successor drawn at random.
//
// With a trigger volume on its object, a waypoint also keeps the spawn
// sphere's candidate list: a volume tagged "AddWaypoint" that passes over it
// puts it on the list while it is inside, one tagged "RemoveWaypoint" takes
// it off. The markers of the graph (a line to each successor, a ball of
// `gizmoRadius`) belong to a scene editor; the game draws none.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace game {

class Waypoint : public eng::Component {
public:
    static constexpr const char* kAddTag = "AddWaypoint";
    static constexpr const char* kRemoveTag = "RemoveWaypoint";

    std::vector<eng::Ref<Waypoint>> nextTargets;  // empty: a dead end
    float targetAngularSpeed = 5.0f;              // degrees per second, taken over by simple cars here
    float gizmoRadius = 1.0f;                     // metres; only for drawing the graph

    // None at a dead end; otherwise one successor drawn uniformly, anew at every read.
    Waypoint* Next() const;

    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
};

}  // namespace game
