#pragma once
// The placeholder ads' templates, addressed by path as the ad controller asks
// for them ("DummyAds/Banners/BANNER_LANDSCAPE_BW_TENGAH"). Each placeholder
// has its own canvas and reads plainly as a stand-in: a framed panel with an
// "AD" badge saying what kind of ad would show there, and for the full-screen
// ones a close mark or the rewarded countdown ("Ad"/"Text").
#include <string_view>

namespace eng {
class GameObject;
}

namespace game {

class DummyAdTemplates {
public:
    static constexpr const char* kController = "DummyAds/AdsSamplerController";
    static constexpr const char* kInterstitialLandscape = "DummyAds/Interstitials/1024x768";
    static constexpr const char* kInterstitialPortrait = "DummyAds/Interstitials/768x1024";
    static constexpr const char* kRewardedLandscape = "DummyAds/Rewarded/1024x768";
    static constexpr const char* kRewardedPortrait = "DummyAds/Rewarded/768x1024";

    // A new top-level instance of the template at `path`; none and a log line when there is no such template.
    static eng::GameObject* Instantiate(std::string_view path);
};

}  // namespace game
