/*
 * Scales and places the placeholder banner by whole-number screen ratios. Start and Update both
 * lead to Layout, which fits the canvas to the screen for every banner type and then, for a
 * BANNER, sizes the first child and asks BannerCentre where it goes. The static conversions round
 * the same way, by screen ratio or by dpi, and need no component.
 */
#include "ads/BannerSizer.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace game {

namespace {

// The screen the library's banner sizes are drawn for, and a BANNER's size on it.
constexpr double kBaseScreenWidth = 800.0;
constexpr double kBaseScreenHeight = 480.0;
constexpr double kBaseDpi = 160.0;
constexpr int32_t kBannerWidth = 320;
constexpr int32_t kBannerHeight = 50;

// Halves go to the even neighbour, so 1.5 and 2.5 both give 2: screens 1200 and 2000 wide, divided
// by 800, draw the banner at the same scale.
int32_t RoundHalfEven(double v) {
    const double below = std::floor(v);
    const double rest = v - below;
    double rounded = below;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(below, 2.0) != 0.0)) rounded = below + 1.0;
    return static_cast<int32_t>(rounded);
}

}  // namespace

int32_t BannerSizer::GetWidthInScreen(int32_t size) { return size * RoundHalfEven(eng::Screen::width / kBaseScreenWidth); }

int32_t BannerSizer::GetHeightInScreen(int32_t size) {
    return size * RoundHalfEven(eng::Screen::height / kBaseScreenHeight);
}

int32_t BannerSizer::bannerSizeToPixels(int32_t size) { return size * RoundHalfEven(eng::Screen::dpi / kBaseDpi); }

int32_t BannerSizer::pixelsToBannerSize(int32_t size) {
    // The division drops the remainder: at 400 dpi a unit is 2 pixels, so 101 pixels give 50
    // units.
    const int32_t pixelsPerUnit = RoundHalfEven(eng::Screen::dpi / kBaseDpi);
    return pixelsPerUnit == 0 ? 0 : size / pixelsPerUnit;
}

eng::Vector2 BannerSizer::BannerCentre(BannerPosition position, int32_t width, int32_t height) {
    const int32_t bw = RoundHalfEven(width / kBaseScreenWidth) * kBannerWidth;
    const int32_t bh = RoundHalfEven(height / kBaseScreenHeight) * kBannerHeight;
    // Each half is truncated before the subtraction, so left and right stay exact opposites on an
    // odd width: 1921 gives -640 and 640.
    const int32_t left = bw / 2 - width / 2, right = width / 2 - bw / 2;
    const int32_t top = height / 2 - bh / 2, bottom = bh / 2 - height / 2;
    switch (position) {
        case BannerPosition::ATAS_KIRI: return {float(left), float(top)};
        case BannerPosition::ATAS_TENGAH: return {0.0f, float(top)};
        case BannerPosition::ATAS_KANAN: return {float(right), float(top)};
        case BannerPosition::BAWAH_KIRI: return {float(left), float(bottom)};
        case BannerPosition::BAWAH_TENGAH: return {0.0f, float(bottom)};
        case BannerPosition::BAWAH_KANAN: return {float(right), float(bottom)};
        case BannerPosition::ATAS_FULL:
        case BannerPosition::BAWAH_FULL: break;
    }
    return {0.0f, 0.0f};
}

void BannerSizer::Start() { Layout(); }

void BannerSizer::Update() {
    if (eng::Screen::width != laidOutWidth_ || eng::Screen::height != laidOutHeight_) Layout();
}

void BannerSizer::Layout() {
    const int32_t width = eng::Screen::width, height = eng::Screen::height;
    // Recorded before the early returns below; otherwise Update would lay out again on each frame
    // for the banners that leave early.
    laidOutWidth_ = width;
    laidOutHeight_ = height;
    if (auto* canvas = GetComponent<eng::Canvas>()) canvas->referenceResolution = {float(width), float(height)};
    if (typeBanner != TypeBanner::BANNER || transform().childCount() == 0) return;
    auto* picture = transform().GetChild(0)->gameObject().GetComponent<eng::RectTransform>();
    if (!picture) return;
    picture->sizeDelta = {float(RoundHalfEven(width / kBaseScreenWidth) * kBannerWidth),
                          float(RoundHalfEven(height / kBaseScreenHeight) * kBannerHeight)};
    // The FULL positions take the new size but keep the template's anchors, pivot and place.
    if (position == BannerPosition::ATAS_FULL || position == BannerPosition::BAWAH_FULL) return;
    picture->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    picture->pivot = {0.5f, 0.5f};
    picture->anchoredPosition = BannerCentre(position, width, height);
}

}  // namespace game
