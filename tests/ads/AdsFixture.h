#pragma once
// An engine test with the ad bridge as at process start, a 1280x720 landscape
// screen, and, on request, a phone under the game whose ad library the test plays.
#include <memory>
#include <string>

#include "ads/AdsPlatformController.h"
#include "ads/AdsSettings.h"
#include "ads/ApiAds.h"
#include "device/fakes/FakeJavaBridge.h"
#include "platform/device/Device.h"
#include "platform/render/Screen.h"
#include "support/EngineFixture.h"

namespace test {

class AdsTest : public EngineTest {
protected:
    AdsTest() {
        ForgetBridge();
        eng::Screen::SetSize(1280, 720);
    }
    ~AdsTest() override {
        engine.reset();
        ForgetBridge();
        game::AdsPlatformController::settingsFile = game::ShippedAdsSettingsFile();
        eng::Screen::SetSize(1280, 720);
        eng::Time::timeScale = 1.0f;
    }

    // The bridge's process-wide state, as a fresh start has it.
    static void ForgetBridge() {
        game::ApiAds::isInit = false;
        game::ApiAds::playerClassAds.clear();
        game::ApiAds::devicePathOnDesktop = false;
    }

    // A phone under the game; the test answers as its ad library.
    fake::JavaBridge& OnPhone() {
        auto installed = std::make_unique<fake::JavaBridge>();
        fake::JavaBridge& bridge = *installed;
        bridge.AddClass(game::ApiAds::classJavaBridge);
        eng::Device::Install(std::move(installed));
        return bridge;
    }

    // The ad settings the controller's template reads, from `json`.
    void UseSettings(const std::string& json) {
        const std::string path = (dataDir.path() / "ads.json").string();
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(json.data(), 1, json.size(), f);
        std::fclose(f);
        game::AdsPlatformController::settingsFile = path;
    }
};

}  // namespace test
