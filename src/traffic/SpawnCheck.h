#pragma once
// The spawn sphere's probe, sent to a candidate waypoint: half a second after
// it appears a car is put there, unless the spot was taken first. The spot
// counts as taken when, at any physics step of the wait, something of `mask`
// (traffic cars, obstacles, the player's bus) overlaps the probe's ball, so
// something already there when the probe appears counts as well as something
// driving in. Then, or after the spawn, the probe goes idle (inactive).
//
// The ball is a query rather than a trigger body: a probe sent every second
// then costs the physics world nothing to add and take out again.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace eng {
class Collider;
}

namespace game {

class Waypoint;

class SpawnCheck : public eng::Component {
public:
    static constexpr float kWait = 0.5f;  // seconds the spot must stay free

    eng::Ref<Waypoint> waypoint;  // the spot being probed
    float radius = 3.0f;          // metres: a car's room
    float lift = 1.3f;            // metres above the spot: the ball stands clear of the road
    uint32_t mask = 0;            // what takes a spot; scene-set

    // Asks the manager for a counted car and puts it on `waypoint`; then idles.
    void Spawn();

    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;

private:
    double due_ = 0.0;  // game time of the spawn
    std::vector<eng::Collider*> overlaps_;  // kept: a warm probe allocates nothing
};

}  // namespace game
