#pragma once
// The social-games service (Google Play Games on a phone): sign-in, the
// account's e-mail and proof, achievements, leaderboards and their screens.
// Outcomes arrive later, on the main thread, never inside the call itself.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/device/AccountProof.h"

namespace eng {

class SocialGames {
public:
    using Outcome = std::function<void(bool success)>;

    virtual ~SocialGames() = default;
    virtual void SignIn(Outcome done) = 0;
    virtual bool IsSignedIn() const = 0;
    // Empty when signed out or when the account has no address.
    virtual std::string Email() const = 0;
    // A fresh proof of the signed-in account; empty when signed out.
    virtual AccountProof Proof() = 0;
    // Each fails (outcome false) while signed out; a missing outcome is fine.
    virtual void UnlockAchievement(std::string_view id, Outcome done = {}) = 0;
    virtual void IncrementAchievement(std::string_view id, int32_t steps, Outcome done = {}) = 0;
    virtual void ReportScore(std::string_view leaderboard, int64_t score, Outcome done = {}) = 0;
    virtual void ShowAchievements() = 0;
    virtual void ShowLeaderboards() = 0;
};

}  // namespace eng
