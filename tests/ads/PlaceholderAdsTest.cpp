// Desktop mode: the bridge serves placeholders. A banner is made, shown and
// hidden at the size and place the library's rules give; an interstitial
// closes after a second of real time; a rewarded video counts 4, 3, 2, 1, 0
// "second(s) remaining" over a second and then grants the reward. A paused
// game (time scale 0.01) slows neither.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsFixture.h"
#include "ads/AdsPlatformController.h"
#include "ads/AdsSamplerController.h"
#include "ads/ApiAds.h"
#include "ads/BannerSizer.h"
#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using game::AdsSamplerController;
using game::ApiAds;
using game::BannerPosition;
using game::TypeBanner;

constexpr float kPaused = 0.01f;

class PlaceholderAdsTest : public test::AdsTest {
protected:
    // Init and one frame run before each test body, so tests find the controllers in place. A test
    // that calls Init again is checking the repeated call.
    PlaceholderAdsTest() {
        ApiAds::Init();
        Frame();
    }
    AdsSamplerController& Sampler() { return *AdsSamplerController::instance; }
    // The text of the rewarded placeholder's countdown, or "" when none shows.
    static std::string Countdown() {
        // Everything is looked up afresh on each call, so the answer follows a replaced
        // placeholder. A missing label also reads as "".
        eng::GameObject* reward = eng::GameObject::Find("RewardSample");
        eng::Transform* label = reward ? reward->transform().Find("Ad/Text") : nullptr;
        return label ? label->gameObject().GetComponent<eng::Text>()->text : std::string();
    }
    // One entry per callback call: empty means the callback never ran, and a second grant would
    // show as a second entry.
    std::vector<bool> first, second;
    // The callback keeps a reference, so the vector has to outlive it. The fixture's members do,
    // as frames run only while the test does.
    game::RewardCloseCallback Into(std::vector<bool>& outcomes) {
        return [&outcomes](bool rewarded) { outcomes.push_back(rewarded); };
    }
};

// In desktop mode isInit stays false, yet the ready queries still answer true. The second Init
// must add no second controller of either kind.
TEST_F(PlaceholderAdsTest, InitMakesBothControllersAndLeavesTheBridgeUninitialised) {
    EXPECT_TRUE(ApiAds::IsDesktopMode());
    EXPECT_FALSE(ApiAds::isInit);
    ASSERT_TRUE(AdsSamplerController::instance);
    EXPECT_EQ(Sampler().gameObject().name, "AdsSamplerController");
    ASSERT_TRUE(game::AdsPlatformController::instance);
    ApiAds::Init();
    Frame();
    EXPECT_EQ(eng::FindObjectsOfType<AdsSamplerController>().size(), 1u);
    EXPECT_EQ(eng::FindObjectsOfType<game::AdsPlatformController>().size(), 1u);
    EXPECT_TRUE(ApiAds::IsRewardReady());
    EXPECT_TRUE(ApiAds::InterstitialIsReady());
    EXPECT_TRUE(ApiAds::GetIsTrackBannerShowed());
}

// Both shows append to `first`, so a single entry at the end proves that the replaced video's
// callback stayed silent.
TEST_F(PlaceholderAdsTest, TheRewardedCountdownRunsInRealTimeAndGrantsTheReward) {
    eng::Time::timeScale = kPaused;
    ApiAds::ShowRewardVideo(Into(first));
    EXPECT_EQ(Countdown(), "5 second(s) remaining");
    std::string finalText;
    ApiAds::ShowRewardVideo([&](bool rewarded) {
        first.push_back(rewarded);
        finalText = Countdown();  // the placeholder goes at the end of this frame
    });
    std::vector<std::string> seen;
    Advance(0.9);
    // Runs until the placeholder has gone and the reward has come. The time limit inside makes a
    // stuck countdown fail rather than hang.
    while (Countdown() != "" || first.empty()) {
        if (seen.empty() || seen.back() != Countdown()) seen.push_back(Countdown());
        Frame();
        ASSERT_LT(eng::Time::realtimeAsDouble, 5.0) << "the countdown never ended";
    }
    EXPECT_EQ(first, std::vector<bool>{true});
    EXPECT_EQ(finalText, "0 second(s) remaining");
    EXPECT_EQ(eng::GameObject::Find("RewardSample"), nullptr);
    EXPECT_FALSE(Sampler().objReward);
    // Waits well past another whole countdown, so a routine left over from either show would have
    // granted again by now.
    Advance(2.0);
    EXPECT_EQ(first.size(), 1u) << "granted once";
}

// The text starts at 5 and drops by one every 0.2 s: 4 at 0.2, 3 at 0.4, 2 at 0.6, 1 at 0.8, then
// 0 and the reward at 1.0. The 0 is missing from `seen` because the placeholder goes in the same
// frame that writes it, before the loop looks again.
TEST_F(PlaceholderAdsTest, CountsFourToZeroOverOneSecondEvenWhenPaused) {
    eng::Time::timeScale = kPaused;
    ApiAds::ShowRewardVideo(Into(first));
    const double shown = eng::Time::realtimeAsDouble;
    std::vector<std::string> seen{Countdown()};
    double grantedAfter = -1.0;
    // If no reward comes within 3 s, grantedAfter stays -1 and the check for at least 1.0 below
    // fails.
    while (grantedAfter < 0.0 && eng::Time::realtimeAsDouble - shown < 3.0) {
        Frame();
        if (!first.empty()) grantedAfter = eng::Time::realtimeAsDouble - shown;
        if (!Countdown().empty() && Countdown() != seen.back()) seen.push_back(Countdown());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"5 second(s) remaining", "4 second(s) remaining",
                                              "3 second(s) remaining", "2 second(s) remaining",
                                              "1 second(s) remaining"}));
    EXPECT_EQ(first, std::vector<bool>{true});
    // Each of the five ticks can end up to a frame late, 5/60 s in all, and the sixth frame is
    // slack: the reward must come between 1.0 and 1.1 s.
    EXPECT_GE(grantedAfter, 1.0);
    EXPECT_LT(grantedAfter, 1.0 + 6.0 / 60.0) << "five ticks of 0.2 s, each ending on a frame";
    // About 1.1 s of real time at scale 0.01 is only 0.011 s of game time, plus whatever ran
    // before the pause.
    EXPECT_LT(eng::Time::timeAsDouble, 0.1) << "the game itself hardly moved";
}

TEST_F(PlaceholderAdsTest, ASecondRewardVideoReplacesTheFirstAndOnlyItsCallbackHearsOnce) {
    ApiAds::ShowRewardVideo(Into(first));
    Advance(0.5);
    ApiAds::ShowRewardVideo(Into(second));
    // The replaced placeholder leaves at the end of a frame, so the canvases are counted only
    // after one.
    Frame();
    EXPECT_EQ(eng::FindObjectsOfType<eng::Canvas>().size(), 1u) << "one rewarded placeholder at a time";
    EXPECT_EQ(Countdown(), "5 second(s) remaining") << "the new one starts its own second";
    // The first video began about 1.4 s ago by the end of this wait, past its own second, while
    // the new one is at about 0.92 s. The 0.3 s after that takes the new one to about 1.22 s, past
    // its end.
    Advance(0.9);
    EXPECT_TRUE(second.empty()) << "the first countdown does not close the second early";
    Advance(0.3);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, std::vector<bool>{true});
    Advance(2.0);
    EXPECT_EQ(second.size(), 1u);
}

TEST_F(PlaceholderAdsTest, AnInterstitialClosesAfterOneSecondOfRealTime) {
    eng::Time::timeScale = kPaused;
    ApiAds::ShowInterstitialAds();
    EXPECT_TRUE(log.Contains("Show Inter Landscape"));
    Frame();
    eng::GameObject* shown = eng::GameObject::Find("InterstitialSample");
    ASSERT_NE(shown, nullptr);
    // The placeholder hangs under the sampler's own object. Its sorting order is one above the 998
    // expected of a banner.
    EXPECT_EQ(&shown->transform().parent()->gameObject(), &Sampler().gameObject());
    EXPECT_EQ(shown->GetComponent<eng::Canvas>()->sortingOrder, 999);
    // With the frame already run this reaches about 0.92 s, just short of closing; the next 0.2 s
    // passes the full second.
    Advance(0.9);
    EXPECT_NE(eng::GameObject::Find("InterstitialSample"), nullptr);
    Advance(0.2);
    EXPECT_EQ(eng::GameObject::Find("InterstitialSample"), nullptr);
    EXPECT_EQ(log.Count("dummy ads: interstitial closed"), 1u);
}

// The first one's second closes whatever interstitial shows then; the second
// one's routine then finds nothing left.
TEST_F(PlaceholderAdsTest, ASecondInterstitialIsClosedWhenTheFirstOnesSecondIsUp) {
    ApiAds::ShowInterstitialAds();
    Advance(0.5);
    ApiAds::ShowHouseAdsInterstitial();
    Frame();
    EXPECT_EQ(eng::FindObjectsOfType<eng::Canvas>().size(), 1u);
    // About 1.12 s after the first show but only 0.62 s after the second, so the close can only
    // come from the first one's timer.
    Advance(0.6);
    EXPECT_EQ(eng::GameObject::Find("InterstitialSample"), nullptr);
    // The second one's timer runs out in this wait. The log count staying at 1 shows that it found
    // nothing to close.
    Advance(1.0);
    EXPECT_EQ(log.Count("dummy ads: interstitial closed"), 1u);
}

TEST_F(PlaceholderAdsTest, AnInterstitialsCloseMarkClosesItAtOnce) {
    ApiAds::ShowInterstitialAds();
    Frame();
    eng::GameObject* shown = eng::GameObject::Find("InterstitialSample");
    ASSERT_NE(shown, nullptr);
    eng::Transform* close = shown->transform().Find("Ad/Close");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->gameObject().GetComponent<eng::Button>()->Press());
    // Pressing the mark only schedules the removal; the object can still be found until a frame
    // has ended.
    Frame();
    EXPECT_EQ(eng::GameObject::Find("InterstitialSample"), nullptr);
    // Outlasts the one-second timer, which still runs after the press. Its log line is written
    // only when the timer itself closes something.
    Advance(1.5);
    EXPECT_EQ(log.Count("dummy ads: interstitial closed"), 0u) << "nothing was left for the timer to close";
}

// Positions are measured from the screen's centre to the banner's centre: 1080 / 2 - 100 / 2 =
// 490. On screen that is x = (1920 - 640) / 2 = 640 and y = 540 + 490 - 50 = 980, counted from the
// bottom, so the top edge lands on 1080.
TEST_F(PlaceholderAdsTest, ABannerOn1920x1080Is640x100AndAtTheTopCentreSitsAt0And490) {
    eng::Screen::SetSize(1920, 1080);
    ApiAds::CreateBannerAds(TypeBanner::BANNER, BannerPosition::ATAS_TENGAH);
    EXPECT_TRUE(log.Contains("Create Banner BANNER:ATAS_TENGAH"));
    Frame();
    eng::GameObject* banner = eng::GameObject::Find("BannerSample");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(&banner->transform().parent()->gameObject(), &Sampler().gameObject());
    const auto* canvas = banner->GetComponent<eng::Canvas>();
    EXPECT_EQ(canvas->sortingOrder, 998);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f) << "one reference pixel per screen pixel";
    auto* picture = banner->transform().GetChild(0)->gameObject().GetComponent<eng::RectTransform>();
    EXPECT_EQ(picture->sizeDelta, eng::Vector2(640.0f, 100.0f));
    EXPECT_EQ(picture->anchoredPosition, eng::Vector2(0.0f, 490.0f));
    const eng::Rect onScreen = picture->GetScreenRect();
    EXPECT_FLOAT_EQ(onScreen.x, 640.0f);
    EXPECT_FLOAT_EQ(onScreen.y, 980.0f);
    EXPECT_FLOAT_EQ(onScreen.width, 640.0f);
    EXPECT_FLOAT_EQ(onScreen.height, 100.0f);

    eng::Screen::SetSize(1280, 720);  // the window is made smaller
    // The sizes are worked out again during a frame. The same picture object is moved, not
    // rebuilt: 720 / 2 - 50 = 310, and 620 + 100 = 720 is the new top edge.
    Frame();
    EXPECT_EQ(picture->sizeDelta, eng::Vector2(640.0f, 100.0f));
    EXPECT_EQ(picture->anchoredPosition, eng::Vector2(0.0f, 310.0f));
    EXPECT_FLOAT_EQ(picture->GetScreenRect().y, 620.0f) << "still against the top edge";
}

TEST_F(PlaceholderAdsTest, TheBannerShowsHidesIsReplacedAndACitysHubHidesIt) {
    ApiAds::CreateBannerAds(TypeBanner::BANNER, BannerPosition::BAWAH_TENGAH);
    Frame();
    // This reference turns false once its object is destroyed, which is how the replacement is
    // noticed further down.
    eng::Ref<eng::GameObject> banner = Sampler().objBanner;
    ASSERT_TRUE(banner);
    EXPECT_TRUE(banner->activeSelf()) << "made showing";
    ApiAds::HideBanner();
    EXPECT_FALSE(banner->activeSelf());
    ApiAds::ShowBanner();
    EXPECT_TRUE(banner->activeSelf());

    // The banner is showing at this point, and the hub hides it while being added, with no frame
    // needed in between.
    eng::GameObject::Create("GameManager").AddComponent<game::GameManager>();
    EXPECT_FALSE(banner->activeSelf()) << "the hub hides the banner as it is enabled";

    ApiAds::CreateBannerAds(TypeBanner::SMART_BANNER, BannerPosition::BAWAH_FULL);
    Frame();
    EXPECT_FALSE(banner) << "the old banner is gone";
    ASSERT_TRUE(Sampler().objBanner);
    EXPECT_EQ(eng::FindObjectsOfType<game::BannerSizer>().size(), 1u);

    // The template lookup has no path for this pair, but the previous banner is still removed, so
    // the sampler ends up holding none.
    ApiAds::CreateBannerAds(TypeBanner::BANNER, BannerPosition::ATAS_FULL);
    Frame();
    EXPECT_FALSE(Sampler().objBanner) << "a BANNER across the screen has no placeholder";
    EXPECT_TRUE(log.Contains("dummy ads: no banner placeholder for BANNER at ATAS_FULL"));
    ApiAds::ShowBanner();  // with none, nothing happens
}

// LandscapeRight counts as landscape for Screen::IsLandscape, yet nothing is made here, so
// placeholders depend on the exact orientation. The reward callback is not called at all, not even
// with false.
TEST_F(PlaceholderAdsTest, AnotherScreenOrientationShowsNothingAndGrantsNothing) {
    eng::Screen::SetOrientation(eng::ScreenOrientation::LandscapeRight);
    ApiAds::CreateBannerAds(TypeBanner::BANNER, BannerPosition::ATAS_TENGAH);
    ApiAds::ShowInterstitialAds();
    ApiAds::ShowRewardVideo(Into(first));
    Advance(2.0);
    EXPECT_TRUE(eng::FindObjectsOfType<eng::Canvas>().empty());
    EXPECT_TRUE(first.empty());
}

TEST_F(PlaceholderAdsTest, PortraitUsesThePortraitTemplates) {
    // A size taller than it is wide sets the portrait orientation, which both placeholders then
    // follow.
    eng::Screen::SetSize(720, 1280);
    ApiAds::ShowInterstitialAds();
    EXPECT_TRUE(log.Contains("Show Inter Portrait"));
    ApiAds::ShowRewardVideo(Into(first));
    Frame();
    EXPECT_EQ(eng::GameObject::Find("InterstitialSample")->GetComponent<eng::Canvas>()->referenceResolution,
              eng::Vector2(768.0f, 1024.0f));
    EXPECT_EQ(eng::GameObject::Find("RewardSample")->GetComponent<eng::Canvas>()->referenceResolution,
              eng::Vector2(768.0f, 1024.0f));
}

// The medium size ignores position and orientation. In portrait, the smart size looks only at top
// or bottom. The plain size has a template for each corner or centre tried here, but none for the
// full width.
TEST(BannerTemplates, EachSizeAndPositionPicksItsTemplate) {
    struct Case {
        TypeBanner size;
        BannerPosition position;
        bool landscape;
        const char* path;  // none: no placeholder
    } cases[] = {
        {TypeBanner::MEDIUM_BANNER, BannerPosition::BAWAH_KIRI, true, "DummyAds/Banners/MEDIUM_RECTANGLE"},
        {TypeBanner::MEDIUM_BANNER, BannerPosition::ATAS_FULL, false, "DummyAds/Banners/MEDIUM_RECTANGLE"},
        {TypeBanner::SMART_BANNER, BannerPosition::BAWAH_FULL, true, "DummyAds/Banners/SMART_BANNER"},
        {TypeBanner::SMART_BANNER, BannerPosition::BAWAH_KANAN, false, "DummyAds/Banners/SMART_BANNER_BAWAH"},
        {TypeBanner::SMART_BANNER, BannerPosition::ATAS_KIRI, false, "DummyAds/Banners/SMART_BANNER_ATAS"},
        {TypeBanner::BANNER, BannerPosition::ATAS_KIRI, true, "DummyAds/Banners/BANNER_LANDSCAPE_ATAS_KR"},
        {TypeBanner::BANNER, BannerPosition::BAWAH_KANAN, true, "DummyAds/Banners/BANNER_LANDSCAPE_BW_KN"},
        {TypeBanner::BANNER, BannerPosition::BAWAH_TENGAH, false, "DummyAds/Banners/BANNER_BAWAH_TENGAH"},
        {TypeBanner::BANNER, BannerPosition::BAWAH_FULL, true, nullptr},
        {TypeBanner::BANNER, BannerPosition::ATAS_FULL, false, nullptr},
    };
    for (const Case& c : cases) {
        const char* path = AdsSamplerController::BannerTemplatePath(c.size, c.position, c.landscape);
        // EXPECT_STREQ takes two null pointers as equal and null against text as different, so the
        // cases without a placeholder need no branch.
        EXPECT_STREQ(path, c.path) << game::Name(c.size) << " at " << game::Name(c.position);
    }
}

}  // namespace
