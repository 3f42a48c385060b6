/*
 * Fills the desktop bridge with handlers for the ad library's class, filed under the class name
 * ApiAds uses, so calls from the game find an answer without a phone. Two name tables give the
 * methods that need no behaviour of their own; the ad unit list and the rewarded video get
 * separate handlers. Installing only registers them: the logging and replies happen later, when
 * the bridge is called.
 */
#include "ads/AdLibraryStandIn.h"

#include <nlohmann/json.hpp>
#include <string>

#include "ads/ApiAds.h"
#include "platform/device/StandInJavaBridge.h"
#include "platform/engine/Log.h"

namespace game {

namespace {

// Must equal AdsPlatformController::kTemplate, the name of the object the reward message is
// addressed to.
constexpr const char* kController = "AdsPlatformController";

// Methods that only do their work on the phone: here they are recorded and logged.
constexpr const char* kPlainMethods[] = {
    "Init", "SetOrientationGame", "CreateBannerAds", "ShowBanner", "HideBanner", "CreateInterstitialAds",
    "ShowInterstitialAds", "CreateHouseAdsInterstitial", "ShowHouseAdsInterstitial", "CreateInterstitialsCP",
    "ShowInterstitialsCP", "CreateRewardVideo", "CreateVideoRewardAds", "ShowToast", "ShowRateUsDialog",
    "ShowRateUsDialogGame", "CheckAppUpdateVersion", "OpenPrivacyURL", "OpenApplicationPlayStore",
    "MoreAppOnApplicationPlayStore", "Vibrate", "SendLevelStart", "SendLevelFailed", "SendLevelComplete",
    "SendCustomEvent", "SendIAPEvents", "onPause", "onResume", "onDestroy"};
constexpr const char* kQueries[] = {"InterstitialIsReady", "IsRewardReady", "h4a", "h3a"};

// Puts a space before the first argument and commas between the rest, so the result can follow a
// method name directly: "hi" and 1 give " hi, 1", and no arguments give an empty text.
std::string Describe(std::span<const eng::JavaValue> args) {
    std::string out;
    for (const eng::JavaValue& a : args) {
        out += out.empty() ? " " : ", ";
        if (const auto* s = std::get_if<std::string>(&a))
            out += *s;
        else if (const auto* i = std::get_if<int32_t>(&a))
            out += std::to_string(*i);
        else if (const auto* f = std::get_if<float>(&a))
            out += std::to_string(*f);
        else if (std::holds_alternative<eng::JavaObject>(a))
            out += "(object)";
        else
            out += "(value)";
    }
    return out;
}

// Parses with exceptions off: a missing or broken text becomes a discarded value, which is not an
// object and counts as 0. {"data":[{},{}]} counts as 2.
size_t UnitCount(std::span<const eng::JavaValue> args) {
    const auto* text = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
    const nlohmann::json doc = nlohmann::json::parse(text ? *text : std::string(), nullptr, false);
    return doc.is_object() && doc.contains("data") && doc["data"].is_array() ? doc["data"].size() : 0;
}

}  // namespace

void AdLibraryStandIn::Install(eng::JavaBridge& bridge) {
    auto* standIn = dynamic_cast<eng::StandInJavaBridge*>(&bridge);
    if (!standIn) return;
    const std::string library = ApiAds::classJavaBridge;
    // The handler outlives this loop; it copies the pointer, which stays valid because the names
    // are string literals.
    for (const char* method : kPlainMethods)
        standIn->AddMethod(library, method, [method](std::span<const eng::JavaValue> args) -> eng::JavaValue {
            eng::Log(std::string("ad library stand-in: ") + method + Describe(args));
            return {};
        });
    for (const char* query : kQueries)
        standIn->AddMethod(library, query, [](std::span<const eng::JavaValue>) -> eng::JavaValue { return true; });
    standIn->AddMethod(library, "Init_Data", [](std::span<const eng::JavaValue> args) -> eng::JavaValue {
        eng::Log("ad library stand-in: Init_Data with " + std::to_string(UnitCount(args)) + " ad units");
        return {};
    });
    // "1" is the one text Android_OnRewardClosed turns into true; any other would report the video
    // as not earned.
    standIn->AddMethod(library, "ShowRewardVideo", [standIn](std::span<const eng::JavaValue>) -> eng::JavaValue {
        eng::Log("ad library stand-in: ShowRewardVideo; the video counts as watched to the end");
        standIn->PostMessage(kController, "Android_OnRewardClosed", "1");
        return {};
    });
}

}  // namespace game
