#pragma once
// The social-games service on a desktop. The account e-mail is a setting
// ("email" in social_games.json in the data folder, or SetEmail); without one,
// sign-in fails. Achievements and best scores are kept in the same file. The
// account proof is signed with an Ed25519 key pair made on first use and kept
// in the data folder (account.key, readable by the owner only); the key is
// never logged.
#include <array>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/device/SocialGames.h"

namespace eng {

class DesktopSocialGames : public SocialGames {
public:
    static constexpr const char* kFileName = "social_games.json";
    static constexpr const char* kKeyFileName = "account.key";

    explicit DesktopSocialGames(std::filesystem::path folder);
    ~DesktopSocialGames() override;

    void SignIn(Outcome done) override;
    bool IsSignedIn() const override { return signedIn_; }
    std::string Email() const override { return signedIn_ ? email_ : std::string(); }
    AccountProof Proof() override;
    void UnlockAchievement(std::string_view id, Outcome done = {}) override;
    void IncrementAchievement(std::string_view id, int32_t steps, Outcome done = {}) override;
    void ReportScore(std::string_view leaderboard, int64_t score, Outcome done = {}) override;
    void ShowAchievements() override;
    void ShowLeaderboards() override;

    // Changes the account setting (kept in the file); takes effect at the next sign-in.
    void SetEmail(std::string email);
    bool IsUnlocked(std::string_view id) const;
    int32_t Steps(std::string_view id) const;
    std::optional<int64_t> BestScore(std::string_view leaderboard) const;

private:
    void Load();
    bool Save();
    bool LoadOrMakeKey();
    // Runs `change` when signed in and saves; the outcome says whether it was kept.
    template <class Fn> void Record(const char* what, Outcome done, Fn change);

    std::filesystem::path folder_;
    nlohmann::json data_;
    std::string email_;
    bool signedIn_ = false;
    bool haveKey_ = false;
    std::array<unsigned char, 64> secret_{};
    std::array<unsigned char, 32> public_{};
    // Outcomes posted for later check it, so none runs after this service is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace eng
