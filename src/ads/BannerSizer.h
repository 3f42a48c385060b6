#pragma once
// Lays a placeholder banner out on the screen: its canvas at one reference
// pixel per screen pixel, and a BANNER-sized banner picture (the template's
// first child) sized to the screen and placed at its position, origin at the
// screen centre. On a 1920x1080 screen a BANNER is 640x100, and ATAS_TENGAH
// puts it at (0, 490). The other sizes keep the template's own layout, as do
// the FULL positions. It lays out again when the screen changes size.
//
// Screen ratios are rounded to the nearest whole number, halves to even, and
// halves of sizes are whole (truncated), as the library places its banners.
#include <cstdint>

#include "ads/AdTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace game {

class BannerSizer : public eng::Component {
public:
    TypeBanner typeBanner = TypeBanner::BANNER;
    BannerPosition position = BannerPosition::ATAS_TENGAH;

    // A banner dimension at this screen's scale: `size` times round(width / 800), or round(height / 480).
    static int32_t GetWidthInScreen(int32_t size);
    static int32_t GetHeightInScreen(int32_t size);
    // Density-independent banner units to pixels and back (round(dpi / 160) pixels a unit; 0 back when that is 0).
    static int32_t bannerSizeToPixels(int32_t size);
    static int32_t pixelsToBannerSize(int32_t size);
    // Where the centre of a BANNER at `position` sits, from the screen centre, on a `width` x `height` screen.
    static eng::Vector2 BannerCentre(BannerPosition position, int32_t width, int32_t height);

    void Start() override;
    void Update() override;

private:
    void Layout();
    int32_t laidOutWidth_ = 0;
    int32_t laidOutHeight_ = 0;
};

}  // namespace game
