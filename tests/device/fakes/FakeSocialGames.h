/*
 * Stands in for a game service by keeping its state in public fields the test can read or set.
 * Sign-in callbacks queue up until FinishSignIns answers them together, whereas achievement and
 * score reports go through Add, which settles them at once from the current sign-in state.
 */
#pragma once
// A social-games service a test drives: sign-ins and reports wait until the
// test answers them, and everything reported is kept for reading.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/device/SocialGames.h"

namespace fake {

class SocialGames : public eng::SocialGames {
public:
    struct Report {
        std::string kind;  // "unlock", "increment", "score"
        std::string id;
        int64_t value = 0;
    };

    std::string email = "driver@example.com";
    bool reportsSucceed = true;
    std::vector<Outcome> pendingSignIns;
    std::vector<Report> reports;
    int achievementScreens = 0;
    int leaderboardScreens = 0;

    // Answers every sign-in asked so far.
    void FinishSignIns(bool success) {
        // Set before the callbacks run, so one that asks IsSignedIn or Email already sees the new
        // state.
        signedIn_ = success;
        // Moved out first because a callback may call SignIn again; that request then waits for
        // the next FinishSignIns instead of growing the list being walked.
        auto waiting = std::move(pendingSignIns);
        pendingSignIns.clear();
        for (auto& done : waiting)
            if (done) done(success);
    }
    void SetSignedIn(bool on) { signedIn_ = on; }

    void SignIn(Outcome done) override { pendingSignIns.push_back(std::move(done)); }
    bool IsSignedIn() const override { return signedIn_; }
    std::string Email() const override { return signedIn_ ? email : std::string(); }
    eng::AccountProof Proof() override {
        if (!signedIn_) return {};
        return eng::AccountProof{email, 1, "fake-key", "fake-signature"};
    }
    // An unlock has no amount of its own, so its report always carries the value 100.
    void UnlockAchievement(std::string_view id, Outcome done = {}) override { Add("unlock", id, 100, done); }
    void IncrementAchievement(std::string_view id, int32_t steps, Outcome done = {}) override {
        Add("increment", id, steps, done);
    }
    void ReportScore(std::string_view id, int64_t score, Outcome done = {}) override { Add("score", id, score, done); }
    void ShowAchievements() override { ++achievementScreens; }
    void ShowLeaderboards() override { ++leaderboardScreens; }

private:
    void Add(const char* kind, std::string_view id, int64_t value, const Outcome& done) {
        // A failed report leaves no entry in reports, but its callback still hears false.
        const bool ok = signedIn_ && reportsSucceed;
        if (ok) reports.push_back(Report{kind, std::string(id), value});
        if (done) done(ok);
    }
    bool signedIn_ = false;
};

}  // namespace fake
