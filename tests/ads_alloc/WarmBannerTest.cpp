// A placeholder banner on screen costs its frames no allocation once warm,
// also after the window changed size and the banner was laid out again.
#include <gtest/gtest.h>

#include "ads/ApiAds.h"
#include "platform/render/Screen.h"
#include "support/EngineFixture.h"

#include "support/CountingAllocator.h"

namespace {

class WarmBannerTest : public test::EngineTest {
protected:
    ~WarmBannerTest() override { eng::Screen::SetSize(1280, 720); }
};

TEST_F(WarmBannerTest, FramesWithTheBannerShowingAllocateNothing) {
    game::ApiAds::Init();
    game::ApiAds::CreateBannerAds(game::TypeBanner::BANNER, game::BannerPosition::BAWAH_TENGAH);
    game::ApiAds::ShowBanner();
    Advance(0.5);
    const long before = g_allocations.load();
    for (int i = 0; i < 120; ++i) {
        if (i == 60) eng::Screen::SetSize(1920, 1080);
        Frame();
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
}

}  // namespace
