/*
 * Creates the single controller and carries its two-way talk with the ad library. Init makes it
 * from a template filled from the settings file, Awake records it as the instance and sends those
 * values out through ApiAds, and a reward message comes back through ReceiveJavaMessage to the
 * stored callback.
 */
#include "ads/AdsPlatformController.h"

#include "ads/AdsSettings.h"
#include "ads/ApiAds.h"
#include "ads/DataLocal.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"

namespace game {

std::string AdsPlatformController::settingsFile = ShippedAdsSettingsFile();

namespace {

const eng::Prefab<AdsPlatformController>& Template() {
    static const eng::Prefab<AdsPlatformController> made(
        AdsPlatformController::kTemplate, [](eng::GameObject& root) -> AdsPlatformController& {
            auto& controller = root.AddComponent<AdsPlatformController>();
            // settingsFile is looked up when this builder runs, so a different path must be set
            // before then.
            ReadAdsSettings(AdsPlatformController::settingsFile, controller);
            return controller;
        });
    return made;
}

}  // namespace

void AdsPlatformController::Init() {
    if (instance) return;
    Template().Instantiate();
}

void AdsPlatformController::Awake() {
    instance = this;
    eng::DontDestroyOnLoad(gameObject());
    // The flag is set before the call, so another Awake on the same object sends nothing again.
    if (isInitBridge) return;
    isInitBridge = true;
    ApiAds::InitBridge(DataLocal::From(*this).ToJson());
}

void AdsPlatformController::OnDestroy() {
    // Clears the reference only if it is still this object, so a destroyed duplicate cannot drop a
    // newer instance.
    if (instance.get() == this) instance.reset();
}

void AdsPlatformController::Android_OnRewardClosed(const std::string& message) {
    if (!OnRewardClose) return;
    // A copy: the callback may start another video, which replaces OnRewardClose under it.
    const RewardCloseCallback callback = OnRewardClose;
    callback(message == "1");
}

bool AdsPlatformController::ReceiveJavaMessage(std::string_view method, const std::string& text) {
    if (method != "Android_OnRewardClosed") return false;
    Android_OnRewardClosed(text);
    return true;
}

void AdsPlatformController::OnApplicationPause(bool paused) { ApiAds::NotifyPause(paused); }

void AdsPlatformController::OnApplicationQuit() { ApiAds::NotifyQuit(); }

}  // namespace game
