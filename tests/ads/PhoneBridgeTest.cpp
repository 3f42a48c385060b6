// The ad bridge on a phone: the library hears "Init" then "Init_Data" once, each
// operation's method name and argument forms, and its reward reports (a message
// to "AdsPlatformController" or a call on the callback interface) reach the
// latest pending callback at the next frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsPlatformController.h"
#include "ads/AdsSamplerController.h"
#include "ads/ApiAds.h"
#include "ads/RewardCallback.h"
#include "ads/AdsFixture.h"
#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace {

using game::ApiAds;
using eng::JavaValue;

constexpr const char* kLibrary = ApiAds::classJavaBridge;

// A city scene as far as the ads see it: its event hub.
void BuildCity(eng::Scene&) { eng::GameObject::Create("GameManager").AddComponent<game::GameManager>(); }
// Constructed before the tests run, so the scene can be loaded by name.
eng::SceneRegistration city("AdsTestCity", &BuildCity);

class PhoneBridgeTest : public test::AdsTest {
protected:
    // The base constructor has already reset the bridge's static state by the time the fake phone
    // is installed, so each test starts uninitialised on a phone.
    PhoneBridgeTest() : java(OnPhone()) {}
    // Borrowed: the device layer owns the fake after OnPhone installs it.
    fake::JavaBridge& java;

    // Every reward outcome each of two callbacks heard.
    std::vector<bool> first, second;
    // The callback keeps a reference to the vector, so pass one that lives as long as the callback
    // may be called. Every call appends, which makes a repeated report visible as a second
    // element.
    game::RewardCloseCallback Into(std::vector<bool>& outcomes) {
        return [&outcomes](bool rewarded) { outcomes.push_back(rewarded); };
    }
    // Reports the way the library does, by object name and method name, then runs the frame in
    // which the message is delivered. Tests that look at the state before delivery post the
    // message themselves.
    void LibraryReports(const std::string& text) {
        java.PostMessage("AdsPlatformController", "Android_OnRewardClosed", text);
        Frame();
    }
};

TEST_F(PhoneBridgeTest, InitTwiceCallsTheLibrarysInitWithTheActivityThenSendsTheConfigurationOnce) {
    // Written before Init, so that the configuration sent comes from this file. The empty INTER
    // and the blank REWARD drop out, leaving one entry for each network.
    UseSettings(R"({"DELAY_ADS": 45, "TEST_ADS": true,
        "ADS_ADMOB": {"Sort": 2, "BANNER": "admob-banner", "INTER": "", "REWARD": " "},
        "ADS_UNITY": {"Sort": 7, "REWARD": "unity-reward"}})");
    ApiAds::Init();
    ApiAds::Init();
    // The frame comes before the checks so that a late second send would be counted too.
    Frame();

    EXPECT_EQ(java.MethodsCalled(kLibrary), (std::vector<std::string>{"Init", "Init_Data"}));
    const auto init = java.CallsTo(kLibrary, "Init");
    // The size is asserted first because indexing an empty list below would be undefined.
    ASSERT_EQ(init.size(), 1u);
    ASSERT_EQ(init[0].args.size(), 1u);
    EXPECT_EQ(init[0].args[0], JavaValue(eng::StandInJavaBridge::kActivity));
    const auto data = java.CallsTo(kLibrary, "Init_Data");
    ASSERT_EQ(data.size(), 1u);
    ASSERT_EQ(data[0].args.size(), 1u);
    // The delay and the test flag travel as strings, while Sort stays a number.
    EXPECT_EQ(data[0].args[0],
              JavaValue(std::string(R"({"test_ads":"1","is_tracker":"","delay":"45","GA_GameKey":"","GA_SecretKey":"",)"
                                    R"("AppsFlyer":"","data":[{"ID":"BANNER ADMOB","UnitID":"admob-banner","Sort":2},)"
                                    R"({"ID":"REWARD UNITY","UnitID":"unity-reward","Sort":7}]})")));

    EXPECT_TRUE(ApiAds::isInit);
    // If the second Init ran through again, these counts would be higher.
    EXPECT_EQ(log.Count("Init Api Ads Success"), 1u);
    EXPECT_EQ(log.Count("Init Api Ads"), 2u) << "once alone, once in the success line";
    ASSERT_TRUE(game::AdsPlatformController::instance);
    EXPECT_EQ(game::AdsPlatformController::instance->gameObject().name, "AdsPlatformController");
    EXPECT_TRUE(game::AdsPlatformController::instance->isInitBridge);
    EXPECT_FALSE(game::AdsSamplerController::instance) << "a phone shows the library's ads, not placeholders";
}

TEST_F(PhoneBridgeTest, EachOperationCallsItsLibraryMethodWithItsArgumentForms) {
    // Without this every call in the table would be dropped, as the library is not reached before
    // Init.
    ApiAds::Init();
    // The argument types matter as much as the values: Vibrate(250) must arrive as the text "250",
    // the orientations as the integers 1 and 2, and level times and prices as floats.
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* method;
        std::vector<JavaValue> args;
    } cases[] = {
        {"banner", [] { ApiAds::CreateBannerAds(game::TypeBanner::BANNER, game::BannerPosition::ATAS_TENGAH); },
         "CreateBannerAds", {std::string("BANNER"), std::string("ATAS_TENGAH")}},
        {"medium banner low left",
         [] { ApiAds::CreateBannerAds(game::TypeBanner::MEDIUM_BANNER, game::BannerPosition::BAWAH_KIRI); },
         "CreateBannerAds", {std::string("MEDIUM_BANNER"), std::string("BAWAH_KIRI")}},
        {"portrait", [] { ApiAds::SetOrientationGame(game::GameOrientation::POTRAIT); }, "SetOrientationGame", {1}},
        {"landscape", [] { ApiAds::SetOrientationGame(game::GameOrientation::LANDSCAPE); }, "SetOrientationGame", {2}},
        {"vibrate", [] { ApiAds::Vibrate(250); }, "Vibrate", {std::string("250")}},
        {"toast", [] { ApiAds::ShowToast("Reward ads not ready!!"); }, "ShowToast",
         {std::string("Reward ads not ready!!")}},
        {"level start", [] { ApiAds::LevelStartEvent("Jakarta", "1"); }, "SendLevelStart",
         {std::string("Jakarta"), std::string("1")}},
        {"level failed", [] { ApiAds::LevelFailedEvent("Jakarta", "1", 2.5f); }, "SendLevelFailed",
         {std::string("Jakarta"), std::string("1"), 2.5f}},
        {"level complete", [] { ApiAds::LevelCompletedEvent("Bandung", "2", 3.0f); }, "SendLevelComplete",
         {std::string("Bandung"), std::string("2"), 3.0f}},
        {"custom", [] { ApiAds::CustomEvent("Custom1", "Custom2"); }, "SendCustomEvent",
         {std::string("Custom1"), std::string("Custom2")}},
        {"purchase", [] { ApiAds::IAPEvent("google", "IDR", 15000.0f, "sdd", "body", "receipt", "signature"); },
         "SendIAPEvents",
         {std::string("google"), std::string("IDR"), 15000.0f, std::string("sdd"), std::string("body"),
          std::string("receipt"), std::string("signature")}},
        {"show banner", [] { ApiAds::ShowBanner(); }, "ShowBanner", {}},
        {"hide banner", [] { ApiAds::HideBanner(); }, "HideBanner", {}},
        {"interstitial", [] { ApiAds::ShowInterstitialAds(); }, "ShowInterstitialAds", {}},
        {"house interstitial", [] { ApiAds::ShowHouseAdsInterstitial(); }, "ShowHouseAdsInterstitial", {}},
        {"rate", [] { ApiAds::ShowRateUsDialog(); }, "ShowRateUsDialog", {}},
        {"pause", [] { ApiAds::NotifyPause(true); }, "onPause", {}},
        {"resume", [] { ApiAds::NotifyPause(false); }, "onResume", {}},
        {"quit", [] { ApiAds::NotifyQuit(); }, "onDestroy", {}},
        {"banner tracking", [] { ApiAds::GetIsTrackBannerShowed(); }, "h4a", {}},
        {"interstitial tracking", [] { ApiAds::GetIsTrackInterShowed(); }, "h3a", {}},
    };
    for (const Case& c : cases) {
        // Drops Init's own calls and those of the previous case, so exactly one call must remain
        // for this one.
        java.ClearCalls();
        c.call();
        // Ends the test at the first operation that made no call or several, since the checks
        // below read the first element.
        ASSERT_EQ(java.calls().size(), 1u) << c.what;
        EXPECT_EQ(java.calls()[0].className, kLibrary) << c.what;
        EXPECT_EQ(java.calls()[0].method, c.method) << c.what;
        EXPECT_EQ(java.calls()[0].args, c.args) << c.what;
    }
}

TEST_F(PhoneBridgeTest, TheQueriesAnswerWhatTheLibrarySays) {
    bool ready = false;
    // The lambda captures the flag by reference, so the test can change the library's answer
    // between two queries. The second query then shows that the first answer was not remembered.
    java.AddMethod(kLibrary, "IsRewardReady", [&](std::span<const JavaValue>) -> JavaValue { return ready; });
    java.AddMethod(kLibrary, "InterstitialIsReady", [](std::span<const JavaValue>) -> JavaValue { return true; });
    ApiAds::Init();
    EXPECT_FALSE(ApiAds::IsRewardReady());
    ready = true;
    EXPECT_TRUE(ApiAds::IsRewardReady());
    EXPECT_TRUE(ApiAds::InterstitialIsReady());
}

TEST_F(PhoneBridgeTest, BeforeInitCallsAreDroppedQueriesAnswerFalseAndCallbacksNeverFire) {
    // The library would answer true, so a false below can only come from the game's side refusing
    // to ask.
    java.AddMethod(kLibrary, "IsRewardReady", [](std::span<const JavaValue>) -> JavaValue { return true; });
    ApiAds::ShowBanner();
    ApiAds::CreateBannerAds(game::TypeBanner::BANNER, game::BannerPosition::ATAS_TENGAH);
    ApiAds::ShowRewardVideo(Into(first));
    // Sending a configuration directly is held back by the same condition as the other calls, so
    // it cannot be used to skip Init.
    ApiAds::InitBridge("{}");
    EXPECT_FALSE(ApiAds::IsRewardReady());
    EXPECT_FALSE(ApiAds::GetIsTrackBannerShowed());
    EXPECT_TRUE(java.calls().empty());
    EXPECT_TRUE(log.Contains("ad library: h4a asked before the library was initialised; answering false"));
    EXPECT_FALSE(game::AdsPlatformController::instance) << "the video asks for no controller before Init";
    // A report that arrives anyway must not reach the callback handed over before Init.
    LibraryReports("1");
    EXPECT_TRUE(first.empty());
}

TEST_F(PhoneBridgeTest, ASecondRewardVideoReplacesTheCallbackAndOnlyItHearsTheOutcome) {
    ApiAds::Init();
    ApiAds::ShowRewardVideo(Into(first));
    ApiAds::ShowRewardVideo(Into(second));
    EXPECT_EQ(java.CallsTo(kLibrary, "ShowRewardVideo").size(), 2u);
    // The callback stays on the game's side: the library gets no argument and cannot tell the two
    // requests apart.
    EXPECT_TRUE(java.CallsTo(kLibrary, "ShowRewardVideo")[0].args.empty());
    // Posted without the helper, so the next check can see that nothing has been delivered before
    // the frame runs.
    java.PostMessage("AdsPlatformController", "Android_OnRewardClosed", "1");
    EXPECT_TRUE(second.empty()) << "the outcome arrives at the next frame";
    Frame();
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, std::vector<bool>{true});
}

TEST_F(PhoneBridgeTest, OnlyTheMessage1GrantsTheReward) {
    ApiAds::Init();
    struct Case {
        const char* text;
        bool rewarded;
    } cases[] = {{"1", true}, {"0", false}, {"", false}, {" 1", false}, {"true", false}};
    // Asked for once, outside the loop: a report does not use up the callback, so all five
    // messages reach the same one.
    ApiAds::ShowRewardVideo(Into(first));
    for (const Case& c : cases) {
        // Emptied for each case, so the comparison also proves that one message gives exactly one
        // outcome.
        first.clear();
        LibraryReports(c.text);
        EXPECT_EQ(first, std::vector<bool>{c.rewarded}) << "message \"" << c.text << "\"";
    }
}

TEST_F(PhoneBridgeTest, AReportWithNoPendingCallbackDoesNothing) {
    ApiAds::Init();
    Frame();
    ASSERT_TRUE(game::AdsPlatformController::instance);
    // The controller exists but no video was asked for, so the message is accepted and has no
    // callback to call.
    LibraryReports("1");
    EXPECT_FALSE(log.Contains("dropped")) << "the controller takes the message, and nothing is waiting for it";
    // The same situation through the other route: the call arrives and is logged although no
    // callback is waiting.
    auto callback = std::make_shared<game::RewardCallback>();
    java.PostProxyCall(callback, "onRewardedAdClosed", {true});
    Frame();
    EXPECT_TRUE(log.Contains("ENTER callback onSuccess: True"));
}

TEST_F(PhoneBridgeTest, TheCallbackInterfaceReachesThePendingCallback) {
    ApiAds::Init();
    ApiAds::ShowRewardVideo(Into(first));
    auto callback = std::make_shared<game::RewardCallback>();
    EXPECT_EQ(callback->javaInterface(), game::RewardCallback::kJavaInterface);
    // Both calls are queued before a single frame, which delivers them in the order posted. The
    // first does not clear the pending callback, so it hears false and then true.
    java.PostProxyCall(callback, "onRewardedAdClosed", {false});
    java.PostProxyCall(callback, "onRewardedAdClosed", {true});
    Frame();
    EXPECT_EQ(first, (std::vector<bool>{false, true}));
    EXPECT_TRUE(log.Contains("ENTER callback onSuccess: False"));
    EXPECT_TRUE(log.Contains("ENTER callback onSuccess: True"));

    // The interface method takes a boolean. The text "1", which the message route accepts, matches
    // no method here and leaves the two outcomes as they were.
    java.PostProxyCall(callback, "onRewardedAdClosed", {std::string("1")});
    Frame();
    EXPECT_EQ(first.size(), 2u);
    EXPECT_TRUE(log.Contains("has no method onRewardedAdClosed in the game")) << "a call of the wrong form is refused";
}

TEST_F(PhoneBridgeTest, ACitysHubHidesTheBannerAndTheControllerOutlivesTheLoadAndHearsPauseResumeAndQuit) {
    ApiAds::Init();
    Frame();
    ASSERT_TRUE(game::AdsPlatformController::instance);
    // Forgets the calls made by Init, so HideBanner must be the only one the scene load causes.
    java.ClearCalls();
    // The loaded scene holds just the hub, so the hub is what hides the banner. Two frames run
    // before the check to let the load and the hub's start take effect.
    ASSERT_TRUE(eng::SceneManager::LoadScene("AdsTestCity"));
    Frame();
    Frame();
    EXPECT_EQ(java.MethodsCalled(kLibrary), std::vector<std::string>{"HideBanner"});
    ASSERT_TRUE(game::AdsPlatformController::instance) << "kept across scene loads";
    java.ClearCalls();
    // The controller passes on the engine's own events. The expected list is exact, so it also
    // fails if one of them is sent twice or if quitting adds a further pause.
    engine->SetApplicationPaused(true);
    engine->SetApplicationPaused(false);
    engine->Quit();
    EXPECT_EQ(java.MethodsCalled(kLibrary), (std::vector<std::string>{"onPause", "onResume", "onDestroy"}));
}

}  // namespace
