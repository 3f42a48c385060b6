/*
 * Passes achievements, scores and progress to the device's social-games service after checking the
 * sign-in. Outcomes return through callbacks to DebugMessage, which finds the label through the
 * static Instance, so sending works with no component placed. Instance is held by the first
 * component to wake until that one is destroyed.
 */
#include "online/GooglePlayGameServices.h"

#include "core/EasySaveManager.h"
#include "online/GPGSIds.h"
#include "platform/device/Device.h"
#include "platform/engine/Log.h"
#include "platform/ui/Text.h"
#include "util/Saturate.h"

namespace game {

namespace {

bool SignedInFor(const std::string& what, const std::string& id) {
    if (GooglePlayGameServices::LoggedIn()) return true;
    eng::Log("social games: " + what + " " + id + " not sent: the player is not signed in");
    return false;
}

}  // namespace

bool GooglePlayGameServices::LoggedIn() { return eng::Device::SocialGames().IsSignedIn(); }

std::string GooglePlayGameServices::PlayerEmail() { return eng::Device::SocialGames().Email(); }

void GooglePlayGameServices::UnlockAchievement(const std::string& id) {
    if (!SignedInFor("achievement", id)) return;
    // The callback captures nothing, so a late answer does not depend on the caller or a component
    // still existing.
    eng::Device::SocialGames().UnlockAchievement(id, [](bool ok) {
        DebugMessage(ok ? "Achievement Unlocked." : "Failed to unlock achievement.");
    });
}

void GooglePlayGameServices::ReportScore(const std::string& id, int32_t score) {
    if (!SignedInFor("score for", id)) return;
    eng::Device::SocialGames().ReportScore(id, static_cast<int64_t>(score), [](bool ok) {
        DebugMessage(ok ? "Successfully report score." : "Failed to report score.");
    });
}

void GooglePlayGameServices::IncrementAchievement(const std::string& id, int32_t value) {
    // The value is tested first, so zero or less leaves no log line even when signed out.
    if (value <= 0 || !SignedInFor("progress of", id)) return;
    eng::Device::SocialGames().IncrementAchievement(id, value, [](bool ok) {
        DebugMessage(ok ? "Achievement progress reported." : "Failed to report achievement progress.");
    });
}

// Each total checks the sign-in for itself: signed out, one call logs three lines.
void GooglePlayGameServices::ReportLifetimeTotals() {
    ReportScore(GPGSIds::leaderboard_distance_leader, saturate::Truncate(EasySaveManager::Distance()));
    ReportScore(GPGSIds::leaderboard_income_leader, EasySaveManager::Income());
    ReportScore(GPGSIds::leaderboard_passengers_leader, EasySaveManager::Passenger());
}

void GooglePlayGameServices::DebugMessage(const std::string& m) {
    if (Instance && Instance->debugLabel) Instance->debugLabel->text += "\n" + m;
}

void GooglePlayGameServices::Awake() {
    if (!Instance) Instance = *this;
}

void GooglePlayGameServices::OnDestroy() {
    // Only the holder clears it; destroying a second component leaves the first one's label in
    // use.
    if (Instance.get() == this) Instance = {};
}

}  // namespace game
