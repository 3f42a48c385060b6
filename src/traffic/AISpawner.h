#pragma once
// A zone that puts a burst of cars on its own spots when the scene calls
// Spawn (a map wires it to the bus entering the zone): a few passes a second
// apart, each on a spot not yet used in this cycle, skipping (with the log
// line "overlap") a spot where something of `mask` stands within 5 metres.
#include <cstdint>
#include <vector>

#include "core/PlayerDetector.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace eng {
class Collider;
}

namespace game {

class Waypoint;

class AISpawner : public PlayerDetector {
public:
    static constexpr float kClearRadius = 5.0f;  // metres round a spot that must be free
    static constexpr float kPassEvery = 1.0f;    // seconds
    static constexpr const char* kRoutine = "SpawnCar";
    static constexpr const char* kOverlap = "overlap";

    std::vector<eng::Ref<Waypoint>> wp;        // the zone's spots; scene-set
    std::vector<eng::Ref<Waypoint>> wpBackup;  // the spots not used yet this cycle
    uint32_t mask = 0;                         // what occupies a spot

    // Starts a new cycle with a fresh copy of the spots.
    void Spawn();

private:
    eng::Routine SpawnCar();
    Waypoint* Draw();

    std::vector<eng::Collider*> overlaps_;  // kept: a warm zone allocates nothing
};

}  // namespace game
