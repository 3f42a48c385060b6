#pragma once
// The spawn sphere's probe: a trigger volume sent to a candidate waypoint.
// Half a second after it appears a car is put there, unless something entered
// the volume first (something already inside counts as entering): then the
// spot is taken and the probe goes idle (inactive) at once.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace game {

class Waypoint;

class SpawnCheck : public eng::Component {
public:
    static constexpr float kWait = 0.5f;  // seconds the spot must stay free
    static constexpr const char* kSpawnCall = "Spawn";

    eng::Ref<Waypoint> waypoint;  // the spot being probed

    // Asks the manager for a counted car and puts it on `waypoint`; then idles.
    void Spawn();

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
