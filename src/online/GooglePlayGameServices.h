#pragma once
// The game's side of the social-games service: achievements and leaderboard
// scores, sent only while the player is signed in (calls made signed out are
// dropped with a log line, not queued). Any part of the game calls the static
// operations; a component, when one is placed, shows each outcome on its
// optional debug label.
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace eng {
class Text;
}

namespace game {

class GooglePlayGameServices : public eng::Component {
public:
    static inline eng::Ref<GooglePlayGameServices> Instance;

    eng::Ref<eng::Text> debugLabel;  // optional: a line per report outcome

    static bool LoggedIn();
    static std::string PlayerEmail();
    static void UnlockAchievement(const std::string& id);
    static void ReportScore(const std::string& id, int32_t score);
    // Adds `value` steps of progress to an incremental achievement; nothing for 0 or less.
    static void IncrementAchievement(const std::string& id, int32_t value);
    // The three lifetime totals of the progress store, to their leaderboards.
    static void ReportLifetimeTotals();
    static void DebugMessage(const std::string& m);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
