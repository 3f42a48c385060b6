// Builds the placeholder ads. Sizes of the full-screen ones are in the
// reference pixels of their own canvas (1024x768 or 768x1024); a banner's
// canvas has one reference pixel per screen pixel, so its parts are sized from
// the banner's height on this screen.
#include "ads/DummyAdTemplates.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsSamplerController.h"
#include "ads/BannerSizer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

using eng::Color;
using eng::Vector2;

// A bright frame around a dark panel, the colours of the game's title.
const Color kFrameColour{1.0f, 0.75f, 0.13f};
const Color kPanelColour{0.13f, 0.14f, 0.18f};
const Color kBackdropColour{0.04f, 0.05f, 0.07f, 0.94f};
const Color kNoteColour{0.78f, 0.8f, 0.84f};
const Color kCloseColour{0.3f, 0.32f, 0.38f};

constexpr int32_t kBannerSortingOrder = 998;      // in front of the game
constexpr int32_t kFullScreenSortingOrder = 999;  // in front of the banner too
constexpr float kMatchBoth = 0.5f;                // full-screen placeholders keep their shape on any screen

// Reference sizes of the full-screen placeholders' framed panel.
constexpr Vector2 kLandscapeCanvas{1024.0f, 768.0f};
constexpr Vector2 kPortraitCanvas{768.0f, 1024.0f};
constexpr Vector2 kLandscapePanel{760.0f, 460.0f};
constexpr Vector2 kPortraitPanel{620.0f, 700.0f};
constexpr float kFrameWidth = 6.0f;
constexpr float kCloseSide = 44.0f;
constexpr float kMargin = 20.0f;
constexpr Vector2 kBadgeSize{64.0f, 34.0f};
constexpr int32_t kBadgeFontSize = 22;
constexpr int32_t kTitleFontSize = 48;
constexpr int32_t kNoteFontSize = 26;
constexpr int32_t kFooterFontSize = 30;
constexpr int32_t kCloseFontSize = 26;

// A banner's parts as shares of its height, so they read at any banner size.
constexpr float kBorderShare = 1.0f / 25.0f;
// Takes over for banners less than 50 high, where a twenty-fifth of the height falls under 2.
constexpr float kMinBorder = 2.0f;
constexpr float kBadgeShare = 0.6f;
// Reached at a height of 200; a 250 high medium rectangle would otherwise get a badge of 150.
constexpr float kMaxBadgeSide = 120.0f;
constexpr float kBadgeAspect = 1.4f;  // wider than tall, like the full-screen ones' badge
constexpr float kCaptionShare = 0.3f;
constexpr float kMaxCaption = 40.0f;

// A BANNER and a MEDIUM_RECTANGLE in the library's density-independent units.
constexpr int32_t kBannerWidthUnits = 320;
constexpr int32_t kBannerHeightUnits = 50;
constexpr int32_t kMediumWidthUnits = 300;
constexpr int32_t kMediumHeightUnits = 250;

// Adds and fills in the RectTransform of a new object. With both anchors on one point, `size` is
// the plain size; where the anchors are apart, it is added to the span between them, so 0 fills
// that span and a negative value leaves a gap.
eng::RectTransform& Rect(eng::GameObject& o, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position,
                         Vector2 size) {
    auto& r = o.AddComponent<eng::RectTransform>();
    r.SetAnchors(anchorMin, anchorMax);
    r.pivot = pivot;
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return r;
}

// Stretched over its parent, `inset` in from every side.
eng::GameObject& Fill(eng::GameObject& parent, const char* name, Color colour, float inset) {
    eng::GameObject& o = eng::GameObject::Create(name, &parent.transform());
    // The inset counts twice because the size shrinks around the centre: an inset of 6 gives -12,
    // which leaves 6 free on each side.
    Rect(o, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-2.0f * inset, -2.0f * inset});
    o.AddComponent<eng::Image>().color = colour;
    return o;
}

// Returns the text component so that a caller can change what has no parameter here, such as the
// bold style, or replace the size afterwards.
eng::Text& Label(eng::GameObject& o, const std::string& text, int32_t fontSize, Color colour,
                 eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter) {
    auto& t = o.AddComponent<eng::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = colour;
    t.alignment = alignment;
    return t;
}

// The "AD" mark every placeholder wears.
void Badge(eng::GameObject& parent, Vector2 anchor, Vector2 position, Vector2 size, int32_t fontSize) {
    eng::GameObject& badge = eng::GameObject::Create("Badge", &parent.transform());
    // The anchor doubles as the pivot, so `position` is the gap between matching corners or edges
    // of badge and parent. With {0, 1} and (20, -20) the badge's top left corner sits 20 right of
    // and 20 below the parent's.
    Rect(badge, anchor, anchor, anchor, position, size);
    badge.AddComponent<eng::Image>().color = kFrameColour;
    eng::GameObject& text = eng::GameObject::Create("Label", &badge.transform());
    Rect(text, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    Label(text, "AD", fontSize, kPanelColour).fontStyle = eng::FontStyle::Bold;
}

eng::Canvas& AddCanvas(eng::GameObject& root, Vector2 reference, int32_t sortingOrder) {
    auto& canvas = root.AddComponent<eng::Canvas>();
    canvas.referenceResolution = reference;
    canvas.matchWidthOrHeight = kMatchBoth;
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

// The shared body of the interstitial and the rewarded placeholder: a dark
// backdrop over the game, and the framed panel "Ad" with its badge and texts.
eng::GameObject& FullScreenPanel(eng::GameObject& root, bool landscape, const char* title, const char* note) {
    AddCanvas(root, landscape ? kLandscapeCanvas : kPortraitCanvas, kFullScreenSortingOrder);
    // Takes the presses meant for the game while the ad shows, as a phone's ad does.
    Fill(root, "Backdrop", kBackdropColour, 0.0f);
    const Vector2 size = landscape ? kLandscapePanel : kPortraitPanel;
    eng::GameObject& ad = eng::GameObject::Create("Ad", &root.transform());
    Rect(ad, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    ad.AddComponent<eng::Image>().color = kFrameColour;
    // The frame is not drawn as lines: the ad's own image is the bright rectangle, and this
    // smaller dark child covers all of it but a rim of kFrameWidth.
    Fill(ad, "Panel", kPanelColour, kFrameWidth);
    Badge(ad, {0.0f, 1.0f}, {kMargin, -kMargin}, kBadgeSize, kBadgeFontSize);

    eng::GameObject& heading = eng::GameObject::Create("Title", &ad.transform());
    // Hangs from the panel's top edge, from 80 to 144 below it, which clears the badge (20 to 54)
    // and the close mark (20 to 64). The width is the panel's less 80, so 680 in landscape and 540
    // in portrait.
    Rect(heading, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -80.0f}, {-4.0f * kMargin, 64.0f});
    Label(heading, title, kTitleFontSize, Color::White()).fontStyle = eng::FontStyle::Bold;

    eng::GameObject& body = eng::GameObject::Create("Note", &ad.transform());
    // Centred 10 above the middle. The landscape panel is the tight case: of its 460 the note
    // takes 170 to 310 counted from the bottom, between the footer (40 to 88) and the title (316
    // to 380). A taller note or a lower title would overlap there.
    Rect(body, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 10.0f}, {size.x - 6.0f * kMargin, 140.0f});
    Label(body, note, kNoteFontSize, kNoteColour);
    return ad;
}

// The bottom line of a full-screen placeholder.
eng::Text& FooterText(eng::GameObject& ad, const char* name, const std::string& text) {
    eng::GameObject& footer = eng::GameObject::Create(name, &ad.transform());
    Rect(footer, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 2.0f * kMargin}, {-4.0f * kMargin, 48.0f});
    return Label(footer, text, kFooterFontSize, kFrameColour);
}

// Adds a footer and a close mark to the shared panel. The footer only states the closing time;
// nothing in this function starts a timer, and the one way to close built here is the button.
eng::Canvas& BuildInterstitial(eng::GameObject& root, bool landscape) {
    eng::GameObject& ad = FullScreenPanel(root, landscape, "Interstitial ad",
                                          "Ad placeholder: on a phone the ad network's full-screen ad shows here.");
    FooterText(ad, "Closing", "Closes by itself in a second").fontSize = kNoteFontSize;
    // A close mark, as real interstitials have; it closes the placeholder at once.
    eng::GameObject& close = eng::GameObject::Create("Close", &ad.transform());
    // Mirrors the badge in the opposite corner, with the same margin from the top and the side.
    Rect(close, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-kMargin, -kMargin}, {kCloseSide, kCloseSide});
    close.AddComponent<eng::Image>().color = kCloseColour;
    auto& button = close.AddComponent<eng::Button>();
    // The listener holds a Ref to the root and tests it before use, so a press that arrives once
    // the placeholder is gone does nothing. Destroying the root takes the backdrop away with the
    // panel, which gives the presses back to the game.
    button.onClick.AddListener([placeholder = eng::Ref<eng::GameObject>(root)] {
        if (placeholder) eng::Destroy(*placeholder);
    });
    eng::GameObject& mark = eng::GameObject::Create("Label", &close.transform());
    Rect(mark, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    Label(mark, "X", kCloseFontSize, Color::White()).fontStyle = eng::FontStyle::Bold;
    // FullScreenPanel has already put the canvas on the root, so this lookup finds it; the
    // dereference depends on that call coming first.
    return *root.GetComponent<eng::Canvas>();
}

// Unlike the interstitial it gets no close button, so the player has no control here to leave
// before the reward is earned.
eng::Canvas& BuildRewarded(eng::GameObject& root, bool landscape) {
    eng::GameObject& ad = FullScreenPanel(root, landscape, "Rewarded video",
                                          "Ad placeholder: on a phone a video plays here. Watch it to the end "
                                          "to earn the reward.");
    // The first text is put together from the controller's own constants, so a change of the
    // reward time shows here without a second edit.
    FooterText(ad, "Text", std::to_string(AdsSamplerController::kRewardSeconds) + AdsSamplerController::kRemaining);
    return *root.GetComponent<eng::Canvas>();
}

// Centred gives the picture a fixed size in the middle of the screen; the other two stretch it
// over the full width along one edge and use only its height.
enum class BannerLayout { Centred, AcrossTop, AcrossBottom };

struct BannerTemplate {
    const char* path;
    TypeBanner size;
    BannerPosition position;
    BannerLayout layout;  // where the template puts the banner before any BannerSizer placement
};

// One row for each banner path that can be asked for. Paths may share a result: the LANDSCAPE rows
// build the same banners as the six plain BANNER rows, and SMART_BANNER the same as
// SMART_BANNER_ATAS. The medium rectangle stays in the centre despite its ATAS_TENGAH, because
// BannerSizer places only the BANNER type. The prefabs keep references to these rows, so the table
// must live as long as they do.
const BannerTemplate kBanners[] = {
    {"DummyAds/Banners/MEDIUM_RECTANGLE", TypeBanner::MEDIUM_BANNER, BannerPosition::ATAS_TENGAH, BannerLayout::Centred},
    {"DummyAds/Banners/SMART_BANNER", TypeBanner::SMART_BANNER, BannerPosition::ATAS_FULL, BannerLayout::AcrossTop},
    {"DummyAds/Banners/SMART_BANNER_ATAS", TypeBanner::SMART_BANNER, BannerPosition::ATAS_FULL, BannerLayout::AcrossTop},
    {"DummyAds/Banners/SMART_BANNER_BAWAH", TypeBanner::SMART_BANNER, BannerPosition::BAWAH_FULL,
     BannerLayout::AcrossBottom},
    {"DummyAds/Banners/BANNER_LANDSCAPE_ATAS_KR", TypeBanner::BANNER, BannerPosition::ATAS_KIRI, BannerLayout::Centred},
    {"DummyAds/Banners/BANNER_LANDSCAPE_ATAS_TENGAH", TypeBanner::BANNER, BannerPosition::ATAS_TENGAH,
     BannerLayout::Centred},
    {"DummyAds/Banners/BANNER_LANDSCAPE_ATAS_KANAN", TypeBanner::BANNER, BannerPosition::ATAS_KANAN,
     BannerLayout::Centred},
    {"DummyAds/Banners/BANNER_LANDSCAPE_BW_KR", TypeBanner::BANNER, BannerPosition::BAWAH_KIRI, BannerLayout::Centred},
    {"DummyAds/Banners/BANNER_LANDSCAPE_BW_TENGAH", TypeBanner::BANNER, BannerPosition::BAWAH_TENGAH,
     BannerLayout::Centred},
    {"DummyAds/Banners/BANNER_LANDSCAPE_BW_KN", TypeBanner::BANNER, BannerPosition::BAWAH_KANAN, BannerLayout::Centred},
    {"DummyAds/Banners/BANNER_ATAS_KIRI", TypeBanner::BANNER, BannerPosition::ATAS_KIRI, BannerLayout::Centred},
    {"DummyAds/Banners/BANNER_ATAS_TENGAH", TypeBanner::BANNER, BannerPosition::ATAS_TENGAH, BannerLayout::Centred},
    {"DummyAds/Banners/BANNER_ATAS_KANAN", TypeBanner::BANNER, BannerPosition::ATAS_KANAN, BannerLayout::Centred},
    {"DummyAds/Banners/BANNER_BAWAH_KIRI", TypeBanner::BANNER, BannerPosition::BAWAH_KIRI, BannerLayout::Centred},
    {"DummyAds/Banners/BANNER_BAWAH_TENGAH", TypeBanner::BANNER, BannerPosition::BAWAH_TENGAH, BannerLayout::Centred},
    {"DummyAds/Banners/BANNER_BAWAH_KANAN", TypeBanner::BANNER, BannerPosition::BAWAH_KANAN, BannerLayout::Centred},
};

const char* BannerCaption(TypeBanner size) {
    switch (size) {
        case TypeBanner::BANNER: return "Ad placeholder: banner";
        case TypeBanner::SMART_BANNER: return "Ad placeholder: smart banner";
        case TypeBanner::MEDIUM_BANNER: return "Ad placeholder: medium rectangle";
    }
    // Reached only by a value outside the three cases above, so the caption is never null.
    return "Ad placeholder";
}

// Builds the canvas, the sizer and the picture with its parts. The first size and place come from
// the template row; for a BANNER the sizer's Layout then sets them again. Border, badge and
// caption are worked out once from the height found here, and Layout does not touch them.
BannerSizer& BuildBanner(eng::GameObject& root, const BannerTemplate& t) {
    AddCanvas(root, eng::Canvas::screenSize(), kBannerSortingOrder);
    auto& sizer = root.AddComponent<BannerSizer>();
    sizer.typeBanner = t.size;
    sizer.position = t.position;

    // The banner picture, first child, which the sizer lays out.
    const bool medium = t.size == TypeBanner::MEDIUM_BANNER;
    // A medium rectangle scales by dpi, the others by screen ratio. At 400 dpi the height is 250
    // times 2, or 500; at 80 dpi or less the factor rounds to 0 and the maximum keeps it at 250. A
    // BANNER on a 1920x1080 screen is 640 by 100.
    const float height = medium ? float(std::max(kMediumHeightUnits, BannerSizer::bannerSizeToPixels(kMediumHeightUnits)))
                                : float(BannerSizer::GetHeightInScreen(kBannerHeightUnits));
    const float width = medium ? float(std::max(kMediumWidthUnits, BannerSizer::bannerSizeToPixels(kMediumWidthUnits)))
                               : float(BannerSizer::GetWidthInScreen(kBannerWidthUnits));
    // Must stay the first child of the root, since BannerSizer takes child 0 as the picture to lay
    // out.
    eng::GameObject& picture = eng::GameObject::Create("Banner", &root.transform());
    switch (t.layout) {
        case BannerLayout::Centred: Rect(picture, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {width, height}); break;
        // The anchors span the whole top edge and the width added is 0, so the strip is as wide as
        // the screen; the pivot on its own top edge makes it hang down from there.
        case BannerLayout::AcrossTop: Rect(picture, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0, 0}, {0, height}); break;
        case BannerLayout::AcrossBottom:
            Rect(picture, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0, 0}, {0, height});
            break;
    }
    picture.AddComponent<eng::Image>().color = kFrameColour;
    const float border = std::max(kMinBorder, height * kBorderShare);
    Fill(picture, "Panel", kPanelColour, border);
    // At a height of 100 the badge is 60 high and 84 wide with a font of 30; at 500 the share
    // would be 300, so the cap holds it at 120 by 168.
    const float badgeSide = std::min(height * kBadgeShare, kMaxBadgeSide);
    const float badgeWidth = badgeSide * kBadgeAspect;
    Badge(picture, {0.0f, 0.5f}, {3.0f * border, 0.0f}, {badgeWidth, badgeSide}, int32_t(badgeSide / 2.0f));
    // Serves as the caption's font size: 30 at a height of 100, and 40 from about 134 up.
    const float lineHeight = std::min(height * kCaptionShare, kMaxCaption);
    eng::GameObject& caption = eng::GameObject::Create("Caption", &picture.transform());
    // The badge starts 3 borders in, so 4 borders plus its width leaves one border of space before
    // the caption. At a height of 100 the border is 4, which makes left 100 and right 8.
    const float left = 4.0f * border + badgeWidth, right = 2.0f * border;
    // Uneven side gaps need both a narrower width and a shifted centre: with left 100 and right 8
    // the width drops by 108 and the centre moves 46 to the right.
    Rect(caption, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {(left - right) / 2.0f, 0.0f}, {-(left + right), 0.0f});
    Label(caption, BannerCaption(t.size), int32_t(lineHeight), Color::White());
    return sizer;
}

// Makes one prefab for the controller, two interstitials, two rewarded ads and each banner row,
// all under the paths that Instantiate is asked for. A new placeholder needs an entry here to be
// found.
std::vector<std::unique_ptr<eng::PrefabBase>> MakeTemplates() {
    std::vector<std::unique_ptr<eng::PrefabBase>> made;
    made.push_back(std::make_unique<eng::Prefab<AdsSamplerController>>(
        DummyAdTemplates::kController,
        [](eng::GameObject& root) -> AdsSamplerController& { return root.AddComponent<AdsSamplerController>(); }));
    const std::pair<const char*, bool> interstitials[] = {{DummyAdTemplates::kInterstitialLandscape, true},
                                                          {DummyAdTemplates::kInterstitialPortrait, false}};
    // The flag is captured by value because the builder outlives the loop variable.
    for (const auto& [path, landscape] : interstitials)
        made.push_back(std::make_unique<eng::Prefab<eng::Canvas>>(
            path, [landscape](eng::GameObject& root) -> eng::Canvas& { return BuildInterstitial(root, landscape); }));
    const std::pair<const char*, bool> rewarded[] = {{DummyAdTemplates::kRewardedLandscape, true},
                                                     {DummyAdTemplates::kRewardedPortrait, false}};
    for (const auto& [path, landscape] : rewarded)
        made.push_back(std::make_unique<eng::Prefab<eng::Canvas>>(
            path, [landscape](eng::GameObject& root) -> eng::Canvas& { return BuildRewarded(root, landscape); }));
    // Capturing by reference works here because `t` refers to a row of the static table, not to a
    // copy that ends with the loop pass.
    for (const BannerTemplate& t : kBanners)
        made.push_back(std::make_unique<eng::Prefab<BannerSizer>>(
            t.path, [&t](eng::GameObject& root) -> BannerSizer& { return BuildBanner(root, t); }));
    return made;
}

}  // namespace

// Makes a new object from the template at `path`. An unknown path is logged and gives null, so
// callers must check the result before using it.
eng::GameObject* DummyAdTemplates::Instantiate(std::string_view path) {
    // Built on the first call and kept until the process ends. The vector is not read again, but
    // it owns the prefabs that Find returns, and it has to be filled before that lookup runs.
    static const std::vector<std::unique_ptr<eng::PrefabBase>> templates = MakeTemplates();
    const eng::PrefabBase* found = eng::PrefabBase::Find(path);
    if (!found) {
        eng::Log("dummy ads: no template " + std::string(path) + "; nothing is shown");
        return nullptr;
    }
    return &found->InstantiateAny(eng::Vector3(0.0f), eng::Quaternion(1, 0, 0, 0)).gameObject();
}

}  // namespace game
