/*
 * Passes the outcome of a rewarded ad on to the platform controller's pending callback; Invoke
 * accepts the call only when the name, the argument count and the argument type fit.
 */
#include "ads/RewardCallback.h"

#include "ads/AdsPlatformController.h"
#include "platform/engine/Log.h"

namespace game {

void RewardCallback::onRewardedAdClosed(bool isReward) {
    AdsPlatformController* controller = AdsPlatformController::instance.get();
    if (controller && controller->OnRewardClose) {
        const RewardCloseCallback callback = controller->OnRewardClose;  // it may be replaced while it runs
        callback(isReward);
    }
    eng::Log(std::string("ENTER callback onSuccess: ") + (isReward ? "True" : "False"));
}

bool RewardCallback::Invoke(std::string_view method, std::span<const eng::JavaValue> args) {
    if (method != "onRewardedAdClosed" || args.size() != 1) return false;
    // get_if gives null for another type, so a mismatched argument returns false instead of
    // throwing.
    const bool* isReward = std::get_if<bool>(&args[0]);
    if (!isReward) return false;
    onRewardedAdClosed(*isReward);
    return true;
}

}  // namespace game
