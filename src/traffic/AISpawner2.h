#pragma once
// A zone that lines cars up at fixed points when the scene calls Populate (a
// map wires it to the bus entering the zone): one uncounted car at each
// crowd point, facing the point's target, all in the same frame.
#include <vector>

#include "core/PlayerDetector.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace game {

class Waypoint;

// A place a queued car stands at; it drives to `target` first.
class CrowdPoint : public eng::Component {
public:
    eng::Ref<Waypoint> target;
};

class AISpawner2 : public PlayerDetector {
public:
    static constexpr const char* kPopulate = "Populate";

    std::vector<eng::Ref<CrowdPoint>> cp;  // scene-set, in order

    void Populate();
};

}  // namespace game
