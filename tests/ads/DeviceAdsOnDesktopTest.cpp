// halte --device-ads: a desktop run takes the phone path against the ad
// library's stand-in, which records each call, answers its queries and reports
// every rewarded video as watched, the way the phone's library answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsFixture.h"
#include "ads/AdsSamplerController.h"
#include "ads/ApiAds.h"
#include "platform/device/StandInJavaBridge.h"

namespace {

using game::ApiAds;

class DeviceAdsOnDesktopTest : public test::AdsTest {
protected:
    DeviceAdsOnDesktopTest() { ApiAds::devicePathOnDesktop = true; }
    eng::StandInJavaBridge& Bridge() { return dynamic_cast<eng::StandInJavaBridge&>(eng::Device::JavaBridge()); }
};

TEST_F(DeviceAdsOnDesktopTest, TheStandInLibraryRecordsThePhonePathAndGrantsTheRewardAtTheNextFrame) {
    EXPECT_FALSE(Bridge().OnDevice());
    EXPECT_FALSE(ApiAds::IsDesktopMode());
    ApiAds::Init();
    ApiAds::CreateBannerAds(game::TypeBanner::BANNER, game::BannerPosition::BAWAH_TENGAH);
    ApiAds::ShowBanner();
    ASSERT_TRUE(ApiAds::IsRewardReady());
    std::vector<bool> outcomes;
    ApiAds::ShowRewardVideo([&](bool rewarded) { outcomes.push_back(rewarded); });
    EXPECT_TRUE(outcomes.empty());
    Frame();
    EXPECT_EQ(outcomes, std::vector<bool>{true});

    EXPECT_EQ(Bridge().MethodsCalled(ApiAds::classJavaBridge),
              (std::vector<std::string>{"Init", "Init_Data", "CreateBannerAds", "ShowBanner", "IsRewardReady",
                                        "ShowRewardVideo"}));
    EXPECT_TRUE(log.Contains("ad library stand-in: CreateBannerAds BANNER, BAWAH_TENGAH"));
    EXPECT_TRUE(log.Contains("ad library stand-in: Init_Data with 3 ad units")) << "the shipped test units";
    EXPECT_FALSE(game::AdsSamplerController::instance) << "no placeholders on the phone path";
}

}  // namespace
