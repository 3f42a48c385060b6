#pragma once
// The one door to the closed ad library: its static methods called by name
// through the Java bridge, with the argument forms the library expects.
//
// Desktop mode (no phone, see IsDesktopMode): the banner, interstitial and
// rewarded operations are served by the placeholder ads of
// AdsSamplerController, the queries answer true, and everything else does
// nothing. On a phone every operation except the two tracking queries does
// nothing (queries answer false) until Init has made the library's handle;
// calls made before that are dropped and their callbacks never fire.
// Everything is called on the main thread.
#include <cstdint>
#include <string>

#include "ads/AdTypes.h"

namespace game {

class ApiAds {
public:
    // The library's Java bridge class, fixed by the build that ships the library.
    static constexpr const char* classJavaBridge = "com.halte.adsbridge.AdsBridge";
    // The handle of that class once Init made it (its name, which is how the bridge calls it); empty before.
    static inline std::string playerClassAds;
    static inline bool isInit = false;
    // A run setting (halte --device-ads): a desktop run takes the phone path
    // against the recording stand-in of the library (AdLibraryStandIn).
    static inline bool devicePathOnDesktop = false;

    // No phone under the game (the bridge is the desktop stand-in) and the
    // phone path not asked for: the placeholder ads serve.
    static bool IsDesktopMode();

    // Once per process: the library's "Init" with the activity, then the
    // platform controller, which sends the configuration as "Init_Data".
    static void Init();
    static void InitBridge(const std::string& data);
    static void SetOrientationGame(GameOrientation orientation);

    static void CreateBannerAds(TypeBanner size, BannerPosition position);
    static void ShowBanner();
    static void HideBanner();

    static void CreateInterstitialAds();
    static void ShowInterstitialAds();
    static bool InterstitialIsReady();
    static void CreateHouseAdsInterstitial();
    static void ShowHouseAdsInterstitial();
    static void CreateInterstitialsCP();
    static void ShowInterstitialsCP();

    static void CreateRewardVideo();
    static void CreateVideoRewardAds();
    static bool IsRewardReady();
    // The outcome arrives later, through the platform controller; a second call
    // before it replaces the callback, so only the latest one hears it.
    static void ShowRewardVideo(RewardCloseCallback callback);

    static void ShowToast(const std::string& message);
    static void ShowRateUsDialog();
    static void ShowRateUsDialogGame();
    static void CheckAppUpdateVersion();
    static void OpenPrivacyURL();
    static void OpenApplicationPlayStore();
    static void MoreAppOnApplicationPlayStore();
    static void Vibrate(int64_t mili);

    static void LevelStartEvent(const std::string& level, const std::string& arena);
    static void LevelFailedEvent(const std::string& level, const std::string& arena, float score);
    static void LevelCompletedEvent(const std::string& level, const std::string& arena, float score);
    static void CustomEvent(const std::string& custom1, const std::string& custom2);
    static void IAPEvent(const std::string& store, const std::string& Currency, float amount, const std::string& item,
                         const std::string& Categories, const std::string& GoogleReceipt,
                         const std::string& GoogleSignature);

    // Called by the platform controller when the game goes to the background and back, and at quit.
    static void NotifyPause(bool pause);
    static void NotifyQuit();

    // Whether the library counted a banner or an interstitial as shown. They
    // ask the library even before Init; with no handle yet they answer false.
    static bool GetIsTrackBannerShowed();
    static bool GetIsTrackInterShowed();
};

}  // namespace game
