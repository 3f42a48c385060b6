/*
 * Checks the desktop social games service, which keeps the account's e-mail, achievements and best
 * scores in a JSON file and a signing key in a second file, both in the fixture's data folder.
 * Settings are read when the service is made, so a test writes them before calling Make. Outcomes
 * of signing in, unlocking and reporting arrive through a callback in the next Frame. Making a
 * second service on the same folder plays a restart of the game.
 */
#include <gtest/gtest.h>
#include <sodium.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/device/DesktopSocialGames.h"
#include "platform/device/Device.h"
#include "platform/engine/Clock.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using eng::DesktopSocialGames;

class SocialGamesTest : public test::EngineTest {
protected:
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // service reads it.
    void WriteSettings(const nlohmann::json& j) { std::ofstream(dataDir.path() / DesktopSocialGames::kFileName) << j.dump(); }
    std::unique_ptr<DesktopSocialGames> Make() { return std::make_unique<DesktopSocialGames>(dataDir.path()); }
    // Signs in and delivers the outcome; returns it.
    std::optional<bool> SignIn(DesktopSocialGames& s) {
        // The optional keeps "not answered" apart from "answered with false". The callback writes
        // to this local, so the frame must deliver it before the function returns.
        std::optional<bool> outcome;
        s.SignIn([&](bool ok) { outcome = ok; });
        EXPECT_FALSE(outcome.has_value()) << "the outcome comes later, not inside SignIn";
        Frame();
        return outcome;
    }
    // Takes the request as a function and hands it the callback to pass on, so that any call that
    // reports an outcome can be tested this way.
    std::optional<bool> Deliver(const std::function<void(eng::SocialGames::Outcome)>& call) {
        std::optional<bool> outcome;
        call([&](bool ok) { outcome = ok; });
        Frame();
        return outcome;
    }
};

TEST_F(SocialGamesTest, WithoutAnAccountSettingSignInFailsAndNothingIsKept) {
    auto s = Make();
    // An empty optional is not equal to false, so this passes only if the callback really ran and
    // reported a failure.
    EXPECT_EQ(SignIn(*s), false);
    EXPECT_TRUE(log.Contains("social games: sign-in failed: no account e-mail"));
    EXPECT_FALSE(s->IsSignedIn());
    EXPECT_EQ(s->Email(), "");
    EXPECT_TRUE(s->Proof().empty());
    EXPECT_EQ(Deliver([&](auto done) { s->UnlockAchievement("achievement_big_spender", done); }), false);
    EXPECT_EQ(Deliver([&](auto done) { s->ReportScore("leaderboard_income_leader", 10, done); }), false);
    EXPECT_FALSE(s->IsUnlocked("achievement_big_spender"));
    // A failed sign-in must not leave a key behind.
    EXPECT_FALSE(fs::exists(dataDir.path() / DesktopSocialGames::kKeyFileName));
}

TEST_F(SocialGamesTest, SignedInAccountGivesItsEmailAndAProofThatChecksOut) {
    WriteSettings({{"email", "supir@example.com"}});
    auto s = Make();
    // Having an e-mail in the settings is not enough; the player must sign in first.
    EXPECT_FALSE(s->IsSignedIn());
    ASSERT_EQ(SignIn(*s), true);
    EXPECT_EQ(s->Email(), "supir@example.com");

    // Freezing the clock gives the proof a timestamp that can be compared exactly.
    eng::Clock::Freeze(eng::Clock::TimePoint(std::chrono::seconds(1'800'000'000)));
    const eng::AccountProof p = s->Proof();
    EXPECT_EQ(p.email, "supir@example.com");
    EXPECT_EQ(p.timestamp, 1'800'000'000);
    EXPECT_TRUE(p.Verify());

    eng::AccountProof forged = p;
    // Each forgery changes one field of a good proof. That Verify then fails shows that the
    // signature covers the e-mail and the time.
    forged.email = "someone@example.com";
    EXPECT_FALSE(forged.Verify());
    forged = p;
    forged.timestamp += 1;
    EXPECT_FALSE(forged.Verify()) << "an old proof cannot be re-dated";
    forged = p;
    // This signature is far too short, and Verify must refuse it like a wrong one.
    forged.signature = "00";
    EXPECT_FALSE(forged.Verify());
}

TEST_F(SocialGamesTest, TheKeyIsKeptPrivatelyReusedAndNeverLogged) {
    WriteSettings({{"email", "supir@example.com"}});
    auto s = Make();
    ASSERT_EQ(SignIn(*s), true);
    const std::string key1 = s->Proof().publicKey;
    const fs::path keyFile = dataDir.path() / DesktopSocialGames::kKeyFileName;
    ASSERT_TRUE(fs::exists(keyFile));
    struct stat st {};
    ASSERT_EQ(::stat(keyFile.c_str(), &st), 0);
    // The mask drops the file type bits; 0600 lets only the owner read and write the key.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    std::ifstream in(keyFile, std::ios::binary);
    std::string secret((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(secret.size(), 64u);
    // sodium_bin2hex writes two digits per byte and a closing zero: 2 * 64 + 1 = 129. The resize
    // below drops the zero.
    std::string secretHex(129, '\0');
    sodium_bin2hex(secretHex.data(), secretHex.size(), reinterpret_cast<const unsigned char*>(secret.data()), 64);
    secretHex.resize(128);
    // Searching for the first 32 digits, 16 bytes of the key, also catches a line that shows only
    // part of it.
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find(secretHex.substr(0, 32)), std::string::npos) << line;

    // The first service is gone before the second is made, so the equal public key must come from
    // the file.
    s.reset();
    auto again = Make();
    ASSERT_EQ(SignIn(*again), true);
    EXPECT_EQ(again->Proof().publicKey, key1) << "the same device keeps its identity";
}

TEST_F(SocialGamesTest, AchievementsAndBestScoresSurviveARestart) {
    WriteSettings({{"email", "supir@example.com"}});
    {
        auto s = Make();
        ASSERT_EQ(SignIn(*s), true);
        EXPECT_EQ(Deliver([&](auto done) { s->UnlockAchievement("achievement_big_spender", done); }), true);
        s->IncrementAchievement("achievement_beginner_bus_driver", 12);
        s->IncrementAchievement("achievement_beginner_bus_driver", 30);
        // Steps add up and a negative count is ignored: 12 + 30 = 42, where applying the -5 would
        // give 37.
        s->IncrementAchievement("achievement_beginner_bus_driver", -5);
        s->ReportScore("leaderboard_distance_leader", 1234);
        s->ReportScore("leaderboard_distance_leader", 900);
        Frame();
    }
    auto s = Make();
    // This service has not signed in, so the values below come from the saved file alone.
    EXPECT_TRUE(s->IsUnlocked("achievement_big_spender"));
    EXPECT_FALSE(s->IsUnlocked("achievement_beginner_bus_driver"));
    EXPECT_EQ(s->Steps("achievement_beginner_bus_driver"), 42);
    EXPECT_EQ(s->BestScore("leaderboard_distance_leader"), 1234) << "a lower score does not replace the best";
    // A board without a score gives nullopt, which keeps it apart from a score of 0.
    EXPECT_EQ(s->BestScore("leaderboard_income_leader"), std::nullopt);
}

TEST_F(SocialGamesTest, ScreensListWhatWasEarnedOnlyWhenSignedIn) {
    WriteSettings({{"email", "supir@example.com"}, {"achievements", {{"achievement_big_spender", {{"unlocked", true}}}}}});
    auto s = Make();
    s->ShowAchievements();
    EXPECT_TRUE(log.Contains("social games: achievements need a sign-in"));
    ASSERT_EQ(SignIn(*s), true);
    s->ShowAchievements();
    EXPECT_TRUE(log.Contains("achievement_big_spender (unlocked)"));
    s->ShowLeaderboards();
    EXPECT_TRUE(log.Contains("social games: leaderboards:"));
}

TEST_F(SocialGamesTest, DamagedFilesAreMovedAsideAndPlayGoesOn) {
    std::ofstream(dataDir.path() / DesktopSocialGames::kFileName) << "{ not json";
    std::ofstream(dataDir.path() / DesktopSocialGames::kKeyFileName) << "short";
    auto s = Make();
    // The settings are found damaged as soon as the service is made; the log line about the key is
    // expected after the sign-in.
    EXPECT_TRUE(log.Contains("social_games.json is not readable; moved aside"));
    EXPECT_TRUE(fs::exists(dataDir.path() / "social_games.json.damaged"));
    // The e-mail is not in the damaged file either, so it must be set before a sign-in can
    // succeed.
    s->SetEmail("supir@example.com");
    ASSERT_EQ(SignIn(*s), true);
    EXPECT_TRUE(log.Contains("account.key is not a signing key; moved aside"));
    // A new key has taken the place of the damaged one, and its proofs verify.
    EXPECT_TRUE(s->Proof().Verify());
}

TEST_F(SocialGamesTest, HandEditedValuesOfTheWrongKindDoNotBreakIt) {
    // This is valid JSON with wrong kinds: a number where an entry belongs, and text where a flag,
    // a count or a score belongs. Reading must give defaults.
    WriteSettings({{"email", "supir@example.com"},
                   {"achievements", {{"a", 5}, {"b", {{"unlocked", "yes"}, {"steps", "many"}}}}},
                   {"leaderboards", {{"x", "high"}}}});
    auto s = Make();
    EXPECT_FALSE(s->IsUnlocked("b"));
    EXPECT_EQ(s->Steps("b"), 0);
    EXPECT_EQ(s->BestScore("x"), std::nullopt);
    ASSERT_EQ(SignIn(*s), true);
    s->ShowAchievements();
    // Writing must replace the wrong values rather than fail on them; the unreadable steps of "b"
    // count as 0, so adding 3 gives 3.
    s->UnlockAchievement("a");
    s->IncrementAchievement("b", 3);
    s->ReportScore("x", 7);
    Frame();
    EXPECT_TRUE(s->IsUnlocked("a"));
    EXPECT_EQ(s->Steps("b"), 3);
    EXPECT_EQ(s->BestScore("x"), 7);
}

TEST_F(SocialGamesTest, AnOutcomeDueAfterTheServiceIsReplacedIsDropped) {
    WriteSettings({{"email", "supir@example.com"}});
    eng::Device::Install(Make());
    bool called = false;
    eng::Device::SocialGames().SignIn([&](bool) { called = true; });
    // The outcome is already on its way when its service is destroyed. The callback must then not
    // run, since what it refers to may have gone as well.
    eng::Device::Install(Make());  // the first one is gone before its answer
    Frame();
    EXPECT_FALSE(called);
}

}  // namespace
