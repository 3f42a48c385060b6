#pragma once
// The placeholder ads of desktop mode: a banner at the size and position asked
// for, an interstitial that closes itself after a second, and a rewarded video
// that counts down a second and always grants the reward. One for the whole
// run, kept across scene loads; the ad bridge calls it. Each placeholder is a
// child object with its own canvas in front of the game (banner 998, the
// full-screen ones 999). Their time is real time: a paused game (time scale
// 0.01) slows neither. Only the landscape-left and portrait orientations have
// placeholders; in any other nothing is shown. Outside desktop mode it does nothing.
#include <cstdint>

#include "ads/AdTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace game {

class AdsSamplerController : public eng::Component {
public:
    static constexpr int32_t kRewardSeconds = 5;
    static constexpr const char* kRemaining = " second(s) remaining";

    static inline eng::Ref<AdsSamplerController> instance;

    eng::Ref<eng::GameObject> objBanner;
    eng::Ref<eng::GameObject> objInter;
    eng::Ref<eng::GameObject> objReward;
    int32_t CountReward = kRewardSeconds;  // shown as the seconds remaining on the rewarded placeholder
    RewardCloseCallback OnRewardClose;     // the running rewarded placeholder's callback

    // In desktop mode, makes the controller from its template unless there is one.
    static void Init();
    // The banner template for a size and position when held landscape or
    // portrait; none for a BANNER at a FULL position.
    static const char* BannerTemplatePath(TypeBanner size, BannerPosition position, bool landscape);

    // Replaces the banner placeholder (none for a BANNER at a FULL position).
    void CreateBannerSample(TypeBanner size, BannerPosition position);
    void ShowBanner();
    void HideBanner();
    // Shows an interstitial placeholder for one second of real time, replacing one on screen.
    void ShowInterstitialSample();
    // Shows the rewarded placeholder, replacing a running one and its callback;
    // `callback` hears true when the countdown ends.
    void ShowRewardAds(RewardCloseCallback callback);

    void Awake() override;
    void OnDestroy() override;

private:
    // Makes the template at `path` a child of this object named `name`, its canvas at `sortingOrder`.
    eng::GameObject* Place(const char* path, const char* name, int32_t sortingOrder);
    eng::Routine DelayCloseInter();
    eng::Routine DelayReward();
};

}  // namespace game
