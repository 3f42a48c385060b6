#pragma once
// The ad library's partner in the game: one for the whole run, kept across
// scene loads, on an object named "AdsPlatformController" so the library can
// address its messages there. Made, it sends the library its configuration
// (DataLocal) once; it holds the pending reward callback and hands it the
// library's verdict; it tells the library when the game pauses, resumes and quits.
//
// Its values (DELAY_ADS, TEST_ADS, each network's Sort and unit ids) are
// settings read from settingsFile when the template makes it.
#include <cstdint>
#include <string>

#include "ads/AdTypes.h"
#include "platform/device/JavaMessageTarget.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace game {

// One ad network's unit ids by ad kind (empty: the network does not serve that
// kind) and its place in the library's order of preference.
struct ADS {
    int32_t Sort = 0;
    std::string BANNER;
    std::string INTER;
    std::string REWARD;
};

class AdsPlatformController : public eng::Component, public eng::JavaMessageTarget {
public:
    static constexpr const char* kTemplate = "AdsPlatformController";
    static inline eng::Ref<AdsPlatformController> instance;
    // Where the template reads the values from; data/ads/ads.json unless a test points elsewhere.
    static std::string settingsFile;

    int32_t DELAY_ADS = 0;
    bool TEST_ADS = false;
    ADS ADS_ADMOB;
    ADS ADS_APPLOVIN;
    ADS ADS_UNITY;
    bool isInitBridge = false;  // the configuration has gone to the library
    RewardCloseCallback OnRewardClose;  // kept after use: the library reports once per video

    // Makes the controller from its template unless there is one.
    static void Init();

    // The library's report at the end of a rewarded video: "1" when the reward was earned.
    void Android_OnRewardClosed(const std::string& message);
    bool ReceiveJavaMessage(std::string_view method, const std::string& text) override;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

}  // namespace game
