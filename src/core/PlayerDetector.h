#pragma once
// A plain zone that notices the player's bus: a collider tagged "Player"
// entering runs `OnPlayerEnter`, leaving runs `OnPlayerExit`; every other
// collider is ignored here (subclasses may do more). Base of the checkpoint
// and of the road's other bus-watching zones.
#include <string>

#include "platform/engine/ActionList.h"
#include "platform/engine/Component.h"

namespace game {

class PlayerDetector : public eng::Component {
public:
    static constexpr const char* kPlayerTag = "Player";

    eng::ActionList OnPlayerEnter, OnPlayerExit;
    bool showGizmos = true;  // the zone is drawn in the scene editor only

    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    // For scene wiring: writes `text` to the debug log.
    void DebugLog(const std::string& text);

protected:
    static bool IsPlayer(const eng::Collider& other);
};

}  // namespace game
