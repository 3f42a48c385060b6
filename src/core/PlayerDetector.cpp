/*
 * Filters trigger contacts by tag and passes the player's entries and exits on as events.
 */
#include "core/PlayerDetector.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collider.h"

namespace game {

bool PlayerDetector::IsPlayer(const eng::Collider& other) { return other.gameObject().CompareTag(kPlayerTag); }

void PlayerDetector::OnTriggerEnter(eng::Collider& other) {
    // No count is kept: two tagged colliders entering raise the event twice.
    if (IsPlayer(other)) OnPlayerEnter.Invoke();
}

void PlayerDetector::OnTriggerExit(eng::Collider& other) {
    if (IsPlayer(other)) OnPlayerExit.Invoke();
}

void PlayerDetector::DebugLog(const std::string& text) { eng::Log(text); }

}  // namespace game
