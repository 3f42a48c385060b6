/*
 * Sends each ad call one of two ways, chosen afresh at every call by IsDesktopMode: on a desktop
 * run the call goes to the placeholder controller or does nothing, otherwise it goes by method
 * name over the Java bridge to the class named in playerClassAds. Init has to run first, because
 * it sets that name and isInit on the bridge path. Until then actions are dropped and queries
 * answer false. Rewarded videos also pass through AdsPlatformController, which keeps the callback
 * until the library reports.
 */
#include "ads/ApiAds.h"

#include <initializer_list>

#include "ads/AdLibraryStandIn.h"
#include "ads/AdsPlatformController.h"
#include "ads/AdsSamplerController.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace game {

namespace {

// The orientation codes the library's "SetOrientationGame" takes.
constexpr int32_t kLibraryPortrait = 1;
constexpr int32_t kLibraryLandscape = 2;

// Reach this only after IsDesktopMode has answered false: isInit is not cleared here when an
// engine goes away, so that check is what keeps later calls off a bridge that is gone.
eng::JavaBridge& Bridge() { return eng::Device::JavaBridge(); }

// A call the library takes only once it is initialised; dropped before.
void CallLibrary(const char* method, std::initializer_list<eng::JavaValue> args = {}) {
    // The drop is silent: no log line, no queue, and nothing is sent again once Init has run.
    if (!ApiAds::isInit) return;
    Bridge().Call(ApiAds::playerClassAds, method, args);
}

bool AskLibrary(const char* method) {
    if (!ApiAds::isInit) return false;
    return Bridge().CallBool(ApiAds::playerClassAds, method);
}

// Null until Init has made the controller, so each caller tests it before use.
AdsSamplerController* Sampler() { return AdsSamplerController::instance.get(); }

}  // namespace

bool ApiAds::IsDesktopMode() {
    // With no engine there is no bridge and nothing to show: desktop mode, with no placeholders made.
    if (!eng::Engine::Current()) return true;
    // With devicePathOnDesktop set the answer is false even on a desktop, which sends every call
    // down the bridge path.
    return !devicePathOnDesktop && !Bridge().OnDevice();
}

void ApiAds::Init() {
    // Guards the bridge path only. Desktop mode returns before isInit is set, so a second Init
    // runs through again and relies on both controllers making themselves just once.
    if (isInit) return;
    eng::Log("Init Api Ads");
    if (IsDesktopMode()) {
        AdsSamplerController::Init();
        AdsPlatformController::Init();
        return;
    }
    eng::JavaBridge& bridge = Bridge();
    // A desktop run on the phone path serves the library from its stand-in.
    if (!bridge.OnDevice()) AdLibraryStandIn::Install(bridge);
    // The class name and the flag are set before the controller is made at the end: it sends its
    // configuration on being made, and CallLibrary would drop that while isInit is false.
    playerClassAds = classJavaBridge;
    isInit = true;
    const eng::JavaObject activity = bridge.CurrentActivity();
    bridge.Call(playerClassAds, "Init", {activity});
    eng::Log("Init Api Ads Success");
    AdsPlatformController::Init();
}

void ApiAds::InitBridge(const std::string& data) {
    if (IsDesktopMode()) return;
    CallLibrary("Init_Data", {data});
}

void ApiAds::SetOrientationGame(GameOrientation orientation) {
    if (IsDesktopMode()) return;
    // The enum's own values, 0 and 1, are not the library's codes, so they are mapped and not
    // cast: POTRAIT gives 1, anything else 2.
    CallLibrary("SetOrientationGame",
                {orientation == GameOrientation::POTRAIT ? kLibraryPortrait : kLibraryLandscape});
}

void ApiAds::CreateBannerAds(TypeBanner size, BannerPosition position) {
    if (IsDesktopMode()) {
        if (AdsSamplerController* s = Sampler()) s->CreateBannerSample(size, position);
        return;
    }
    // The enumerators cross as text, such as "SMART_BANNER" and "ATAS_TENGAH", so renaming one
    // changes what the library receives.
    CallLibrary("CreateBannerAds", {std::string(Name(size)), std::string(Name(position))});
}

void ApiAds::ShowBanner() {
    if (IsDesktopMode()) {
        if (AdsSamplerController* s = Sampler()) s->ShowBanner();
        return;
    }
    CallLibrary("ShowBanner");
}

void ApiAds::HideBanner() {
    if (IsDesktopMode()) {
        if (AdsSamplerController* s = Sampler()) s->HideBanner();
        return;
    }
    CallLibrary("HideBanner");
}

void ApiAds::CreateInterstitialAds() {
    // Nothing to prepare on a desktop: the placeholder is made when it is shown, unlike the
    // banner, which is made by CreateBannerAds.
    if (IsDesktopMode()) return;
    CallLibrary("CreateInterstitialAds");
}

void ApiAds::ShowInterstitialAds() {
    if (IsDesktopMode()) {
        if (AdsSamplerController* s = Sampler()) s->ShowInterstitialSample();
        return;
    }
    CallLibrary("ShowInterstitialAds");
}

// Desktop mode answers true without asking anyone, so callers that wait for readiness go on to the
// placeholder.
bool ApiAds::InterstitialIsReady() { return IsDesktopMode() || AskLibrary("InterstitialIsReady"); }

void ApiAds::CreateHouseAdsInterstitial() {
    if (IsDesktopMode()) return;
    CallLibrary("CreateHouseAdsInterstitial");
}

void ApiAds::ShowHouseAdsInterstitial() {
    if (IsDesktopMode()) {
        // Shares the ordinary interstitial's placeholder, so either one replaces the other on
        // screen.
        if (AdsSamplerController* s = Sampler()) s->ShowInterstitialSample();
        return;
    }
    CallLibrary("ShowHouseAdsInterstitial");
}

void ApiAds::CreateInterstitialsCP() {
    if (IsDesktopMode()) return;
    CallLibrary("CreateInterstitialsCP");
}

void ApiAds::ShowInterstitialsCP() {
    if (IsDesktopMode()) return;
    CallLibrary("ShowInterstitialsCP");
}

void ApiAds::CreateRewardVideo() {
    if (IsDesktopMode()) return;
    CallLibrary("CreateRewardVideo");
}

void ApiAds::CreateVideoRewardAds() {
    if (IsDesktopMode()) return;
    CallLibrary("CreateVideoRewardAds");
}

bool ApiAds::IsRewardReady() { return IsDesktopMode() || AskLibrary("IsRewardReady"); }

void ApiAds::ShowRewardVideo(RewardCloseCallback callback) {
    if (IsDesktopMode()) {
        if (AdsSamplerController* s = Sampler()) s->ShowRewardAds(std::move(callback));
        return;
    }
    // Before initialisation the callback is neither stored nor called, so the caller hears
    // nothing.
    if (!isInit) return;
    AdsPlatformController::Init();
    // Stored before the library is called, so that its report finds the callback. There is one
    // slot: a second video's callback replaces the first.
    if (AdsPlatformController* controller = AdsPlatformController::instance.get())
        controller->OnRewardClose = std::move(callback);
    CallLibrary("ShowRewardVideo");
}

void ApiAds::ShowToast(const std::string& message) {
    if (IsDesktopMode()) return;
    CallLibrary("ShowToast", {message});
}

void ApiAds::ShowRateUsDialog() {
    if (IsDesktopMode()) return;
    CallLibrary("ShowRateUsDialog");
}

void ApiAds::ShowRateUsDialogGame() {
    if (IsDesktopMode()) return;
    CallLibrary("ShowRateUsDialogGame");
}

void ApiAds::CheckAppUpdateVersion() {
    if (IsDesktopMode()) return;
    CallLibrary("CheckAppUpdateVersion");
}

void ApiAds::OpenPrivacyURL() {
    if (IsDesktopMode()) return;
    CallLibrary("OpenPrivacyURL");
}

void ApiAds::OpenApplicationPlayStore() {
    if (IsDesktopMode()) return;
    CallLibrary("OpenApplicationPlayStore");
}

void ApiAds::MoreAppOnApplicationPlayStore() {
    if (IsDesktopMode()) return;
    CallLibrary("MoreAppOnApplicationPlayStore");
}

void ApiAds::Vibrate(int64_t mili) {
    if (IsDesktopMode()) return;
    // The number crosses as text: 250 is sent as "250".
    CallLibrary("Vibrate", {std::to_string(mili)});
}

void ApiAds::LevelStartEvent(const std::string& level, const std::string& arena) {
    if (IsDesktopMode()) return;
    CallLibrary("SendLevelStart", {level, arena});
}

void ApiAds::LevelFailedEvent(const std::string& level, const std::string& arena, float score) {
    if (IsDesktopMode()) return;
    // Arguments are matched by position, the two names as strings and the score as a float.
    CallLibrary("SendLevelFailed", {level, arena, score});
}

void ApiAds::LevelCompletedEvent(const std::string& level, const std::string& arena, float score) {
    if (IsDesktopMode()) return;
    CallLibrary("SendLevelComplete", {level, arena, score});
}

void ApiAds::CustomEvent(const std::string& custom1, const std::string& custom2) {
    if (IsDesktopMode()) return;
    CallLibrary("SendCustomEvent", {custom1, custom2});
}

void ApiAds::IAPEvent(const std::string& store, const std::string& Currency, float amount, const std::string& item,
                      const std::string& Categories, const std::string& GoogleReceipt,
                      const std::string& GoogleSignature) {
    if (IsDesktopMode()) return;
    CallLibrary("SendIAPEvents", {store, Currency, amount, item, Categories, GoogleReceipt, GoogleSignature});
}

void ApiAds::NotifyPause(bool pause) {
    if (IsDesktopMode()) return;
    // One entry serves both changes: true calls "onPause", false "onResume".
    CallLibrary(pause ? "onPause" : "onResume");
}

void ApiAds::NotifyQuit() {
    if (IsDesktopMode()) return;
    CallLibrary("onDestroy");
}

namespace {

// The tracking queries skip the isInit test, but with no handle there is no
// class to ask: answer false rather than call nothing by an empty name.
bool AskTracking(const char* method) {
    // Desktop mode counts as shown, in line with the readiness queries.
    if (ApiAds::IsDesktopMode()) return true;
    if (ApiAds::playerClassAds.empty()) {
        eng::Log(std::string("ad library: ") + method +
                 " asked before the library was initialised; answering false");
        return false;
    }
    return Bridge().CallBool(ApiAds::playerClassAds, method);
}

}  // namespace

// These strings are the library's own method names and are passed as they stand, so they can
// change only together with the library.
bool ApiAds::GetIsTrackBannerShowed() { return AskTracking("h4a"); }
bool ApiAds::GetIsTrackInterShowed() { return AskTracking("h3a"); }

}  // namespace game
