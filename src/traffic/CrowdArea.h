#pragma once
// A busy place of the city that sends cars out onto the road from one spot:
// Populate tries `totalAI` times, 1.5 seconds apart, to put a counted car on
// `spawnPoint`, turned as the spot is and heading for one of its successors.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace game {

class Waypoint;

class CrowdArea : public eng::Component {
public:
    static constexpr float kAttemptEvery = 1.5f;  // seconds
    static constexpr const char* kRoutine = "Spawn";

    eng::Ref<Waypoint> spawnPoint;
    int32_t totalAI = 5;

    void Populate();

private:
    eng::Routine Spawn();
};

}  // namespace game
