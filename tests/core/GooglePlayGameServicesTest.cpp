// The game's reports to the social-games service: sent while signed in, each
// outcome on the debug label; dropped with a log line while signed out.
#include <memory>

#include "device/fakes/FakeSocialGames.h"
#include "online/GPGSIds.h"
#include "online/GooglePlayGameServices.h"
#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"

namespace {

using game::GooglePlayGameServices;

// Signs a fake social service in or out, makes calls through the static GooglePlayGameServices
// interface, then reads back what the fake received and what the label shows. The constructor
// installs the fake as a device and creates the services component with its label, so a test body
// only has to choose the state and send reports. The fake starts signed out here, which the second
// test relies on.
class SocialReports : public test::GameTest {
protected:
    fake::SocialGames* social = nullptr;
    eng::Text* label = nullptr;

    SocialReports() {
        auto s = std::make_unique<fake::SocialGames>();
        // The pointer is taken before the move because the move leaves s empty; from then on
        // social only observes the fake and must not delete it.
        social = s.get();
        eng::Device::Install(std::move(s));
        auto& services = eng::GameObject::Create("GooglePlayGameServices").AddComponent<GooglePlayGameServices>();
        label = &eng::GameObject::Create("Debug").AddComponent<eng::Text>();
        services.debugLabel = *label;
    }
};

TEST_F(SocialReports, SignedInEachReportIsSentAndItsOutcomeShown) {
    social->SetSignedIn(true);
    GooglePlayGameServices::IncrementAchievement(game::GPGSIds::achievement_newbie_driver, 7);
    GooglePlayGameServices::IncrementAchievement(game::GPGSIds::achievement_senior_driver, 0);  // nothing to add
    GooglePlayGameServices::ReportScore(game::GPGSIds::leaderboard_income_leader, 1234);
    GooglePlayGameServices::UnlockAchievement(game::GPGSIds::achievement_big_spender);
    // Four calls give three reports, since the increment of 0 is dropped; asserting the size first
    // keeps the indexing below in range.
    ASSERT_EQ(social->reports.size(), 3u);
    EXPECT_EQ(social->reports[0].kind, "increment");
    EXPECT_EQ(social->reports[0].value, 7);
    EXPECT_EQ(social->reports[1].kind, "score");
    EXPECT_EQ(social->reports[1].value, 1234);
    EXPECT_EQ(social->reports[2].kind, "unlock");
    EXPECT_EQ(label->text, "\nAchievement progress reported.\nSuccessfully report score.\nAchievement Unlocked.");

    social->reportsSucceed = false;
    GooglePlayGameServices::ReportScore(game::GPGSIds::leaderboard_income_leader, 1);
    // Outcomes are appended to the label, so the failure follows the three earlier lines and only
    // the ending is compared.
    EXPECT_TRUE(label->text.ends_with("\nFailed to report score."));
}

TEST_F(SocialReports, SignedOutNothingIsSentOrQueued) {
    GooglePlayGameServices::IncrementAchievement(game::GPGSIds::achievement_beginner_bus_driver, 16);
    GooglePlayGameServices::ReportLifetimeTotals();
    EXPECT_TRUE(log.Contains("social games: progress of achievement_beginner_bus_driver not sent: the player is not signed in"));
    EXPECT_TRUE(log.Contains("social games: score for leaderboard_income_leader not sent"));
    social->SetSignedIn(true);
    // Signing in and running a frame gives a held-back report its chance to go out, so the empty
    // list shows the earlier ones were dropped.
    Frame();
    EXPECT_TRUE(social->reports.empty());
    EXPECT_EQ(label->text, "");
}

}  // namespace
