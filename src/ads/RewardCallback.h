#pragma once
// The library's rewarded-ad callback interface, for a library that reports the
// end of a video by calling back rather than by a message: the outcome goes to
// the platform controller's pending callback. The game hands none out itself.
#include <span>
#include <string_view>

#include "platform/device/JavaProxy.h"

namespace game {

class RewardCallback : public eng::JavaProxy {
public:
    static constexpr const char* kJavaInterface = "com.halte.adsbridge.RewardedAdCallback";

    RewardCallback() : eng::JavaProxy(kJavaInterface) {}

    void onRewardedAdClosed(bool isReward);
    bool Invoke(std::string_view method, std::span<const eng::JavaValue> args) override;
};

}  // namespace game
