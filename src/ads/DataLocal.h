#pragma once
// The configuration the ad library receives once at start ("Init_Data"): test
// mode, the delay, empty tracker keys, and the unit ids the game has, which the
// library reads to choose which network serves which kind of ad.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class AdsPlatformController;

struct ItemAds {
    std::string ID;      // "BANNER ADMOB", "REWARD UNITY", ...
    std::string UnitID;  // as configured, spaces and all
    int32_t Sort = 0;    // the network's place in the library's preference
};

struct DataLocal {
    std::string test_ads;
    std::string is_tracker;
    std::string delay;
    std::string GA_GameKey;
    std::string GA_SecretKey;
    std::string AppsFlyer;
    // Up to nine entries: banner, interstitial, rewarded of AdMob, AppLovin and
    // Unity in that order, each only when its unit id holds more than white space.
    std::vector<ItemAds> data;

    static DataLocal From(const AdsPlatformController& controller);
    // Compact JSON with the members in the order the library reads them.
    std::string ToJson() const;
};

}  // namespace game
