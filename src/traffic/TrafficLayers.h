#pragma once
// The layers traffic cars meet each other on: the cars' bodies ("Traffic"),
// what stops them besides cars ("Obstacle": a red light's stop collider while
// red) and the player's bus ("Player"). Kerbs, pavements and buildings stay
// on "Default", out of the cars' sight, so a facade across a junction never
// stops a car that is about to turn. Each is named on first use.
#include <cstdint>

namespace game {

class TrafficLayers {
public:
    static int Car();
    static int Obstacle();
    static int Player();
    // What a traffic car's sensor sees: the three of them.
    static uint32_t ObstacleMask();
};

}  // namespace game
