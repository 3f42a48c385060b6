// The placeholder ads drawn in a real window over the Showroom: the banner's
// bright frame and dark panel where the widget model puts them, and the
// rewarded video's framed panel in front of everything, the lot dimmed behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "ads/ApiAds.h"
#include "gui/XvfbServer.h"
#include "platform/desktop/DesktopApp.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

struct Rgb {
    int r, g, b;
};
// The placeholders' frame and panel colours as drawn.
constexpr Rgb kFrame{255, 191, 33};
constexpr Rgb kPanel{33, 36, 46};
constexpr int kTolerance = 24;

class PlaceholderAdsScreenshotTest : public test::EngineTest {
protected:
    ~PlaceholderAdsScreenshotTest() override {
        if (rgb_) stbi_image_free(rgb_);
        unsetenv("DISPLAY");
    }

    // Opens the Showroom in a window, lets it start, runs `show`, and keeps the
    // picture of the next frame. False (with a failure) when that cannot be done.
    bool Shoot(const std::function<void()>& show) {
        if (!x_.installed()) return false;
        EXPECT_FALSE(x_.display().empty()) << "Xvfb did not start";
        setenv("DISPLAY", x_.display().c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const std::string shot = (dataDir.path() / "ads.png").string();
        app_ = std::make_unique<eng::DesktopApp>(*engine);
        eng::DesktopOptions options;
        options.vsync = false;
        options.screenshot = shot;
        if (!app_->Open(options)) return false;
        if (!eng::SceneManager::LoadScene("Showroom")) return false;
        for (int i = 0; i < eng::DesktopApp::kScreenshotFrame - 1; ++i) app_->RunFrame(1.0f / 60.0f);
        show();
        for (int i = 0; i < 10 && !std::filesystem::exists(shot); ++i) app_->RunFrame(1.0f / 60.0f);
        int channels = 0;
        rgb_ = stbi_load(shot.c_str(), &width_, &height_, &channels, 3);
        return rgb_ != nullptr;
    }

    // The window pixel at (x, y) of the widget model (origin bottom-left).
    Rgb At(float x, float y) const {
        const int px = int(x), py = height_ - 1 - int(y);
        const uint8_t* p = rgb_ + (size_t(py) * size_t(width_) + size_t(px)) * 3;
        return {p[0], p[1], p[2]};
    }
    static bool Near(Rgb a, Rgb b) {
        return std::abs(a.r - b.r) < kTolerance && std::abs(a.g - b.g) < kTolerance && std::abs(a.b - b.b) < kTolerance;
    }
    static std::string Show(Rgb c) {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }
    static eng::Rect ScreenRectOf(const char* path) {
        eng::GameObject* controller = eng::GameObject::Find("AdsSamplerController");
        eng::Transform* t = controller ? controller->transform().Find(path) : nullptr;
        auto* rect = t ? t->gameObject().GetComponent<eng::RectTransform>() : nullptr;
        return rect ? rect->GetScreenRect() : eng::Rect{};
    }

    test::XvfbServer x_;
    std::unique_ptr<eng::DesktopApp> app_;
    uint8_t* rgb_ = nullptr;
    int width_ = 0, height_ = 0;
};

TEST_F(PlaceholderAdsScreenshotTest, TheBannerShowsItsFrameAndPanelWhereItIsLaidOut) {
    if (!test::XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed; the window cannot be tested here";
    ASSERT_TRUE(Shoot([] { game::ApiAds::ShowBanner(); }));
    const eng::Rect banner = ScreenRectOf("BannerSample/Banner");
    ASSERT_GT(banner.width, 0.0f) << "no banner placeholder was laid out";
    EXPECT_FLOAT_EQ(banner.width, 640.0f);
    EXPECT_FLOAT_EQ(banner.height, 100.0f);
    const float midY = banner.y + banner.height / 2.0f;
    EXPECT_TRUE(Near(At(banner.x + 1.0f, midY), kFrame)) << Show(At(banner.x + 1.0f, midY));
    EXPECT_TRUE(Near(At(banner.x + banner.width - 2.0f, midY), kFrame));
    // Between the badge and the caption's letters: the panel.
    const Rgb inside = At(banner.x + banner.width - 30.0f, banner.y + 12.0f);
    EXPECT_TRUE(Near(inside, kPanel)) << Show(inside);
    const Rgb beside = At(banner.x - 40.0f, midY);
    EXPECT_FALSE(Near(beside, kFrame)) << "the frame spills beside the banner: " << Show(beside);
}

TEST_F(PlaceholderAdsScreenshotTest, TheRewardedVideoCoversTheLotWithItsFramedPanel) {
    if (!test::XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed; the window cannot be tested here";
    ASSERT_TRUE(Shoot([] { game::ApiAds::ShowRewardVideo([](bool) {}); }));
    const eng::Rect ad = ScreenRectOf("RewardSample/Ad");
    ASSERT_GT(ad.width, 0.0f) << "no rewarded placeholder was laid out";
    const float midY = ad.y + ad.height / 2.0f;
    EXPECT_TRUE(Near(At(ad.x + 2.0f, midY), kFrame)) << Show(At(ad.x + 2.0f, midY));
    EXPECT_TRUE(Near(At(ad.x + 40.0f, midY), kPanel)) << Show(At(ad.x + 40.0f, midY));
    // Outside the panel the lot is dimmed nearly to black.
    const Rgb corner = At(8.0f, 8.0f), sky = At(float(width_) / 2.0f, float(height_) - 8.0f);
    EXPECT_LT(corner.r + corner.g + corner.b, 90) << Show(corner);
    EXPECT_LT(sky.r + sky.g + sky.b, 90) << "the sky shows through: " << Show(sky);
}

}  // namespace
