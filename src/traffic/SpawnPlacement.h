#pragma once
// What every spawner does with a car it was handed: set it on a waypoint,
// facing a successor drawn from it, with that successor as its target. A spot
// without a successor gets no car: spawners draw the successor first and ask
// for a car only when there is one, so a dead end never raises the count.
#include <cstddef>

namespace game {

class AIWheelDrive;
class Waypoint;

class SpawnPlacement {
public:
    static constexpr float kDropHeight = 0.1f;  // metres above the spot, to settle onto the wheels
    static constexpr int kFewestPasses = 3;

    // Puts `car` on `at`, facing `next` (a successor of `at`), with `next` as its waypoint.
    static void OnWaypoint(AIWheelDrive& car, const Waypoint& at, Waypoint& next);
    // Passes of a spawner's cycle over `spots` candidates: drawn from 3..spots-1;
    // with 4 or fewer (an empty range) it is 3, the rhythm of a full list.
    static int Passes(size_t spots);
};

}  // namespace game
