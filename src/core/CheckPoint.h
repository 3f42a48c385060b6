#pragma once
// A zone across the road that saves the drive as the player's bus passes:
// its position and heading, the trip counters and the city it lies in, so a
// drive cut short (the game closed or killed) resumes here.
//
// Only the player's own bus saves: traffic meeting the zone would store the
// bus wherever it happens to be, and the resume must stand at a checkpoint.
#include <string>

#include "core/PlayerDetector.h"

namespace game {

class CheckPoint : public PlayerDetector {
public:
    std::string map;  // the city the checkpoint lies in, stored as the last map

    void OnTriggerEnter(eng::Collider& other) override;
    // Saves the resume data now; nothing without a player's bus.
    void SaveLocation();
};

}  // namespace game
