#include "ads/AdsSamplerController.h"

#include <string>
#include <string_view>

#include "ads/ApiAds.h"
#include "ads/DummyAdTemplates.h"
#include "platform/engine/Log.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

constexpr int32_t kBannerSortingOrder = 998;
constexpr int32_t kFullScreenSortingOrder = 999;
constexpr float kInterstitialSeconds = 1.0f;  // real time
constexpr float kRewardTick = 0.2f;           // real time per count: five counts make a second

enum class Held { LandscapeLeft, Portrait, Other };

// Read at each request. Nothing here swaps a placeholder already on screen when the orientation
// changes later.
Held HeldAs() {
    switch (eng::Screen::orientation) {
        case eng::ScreenOrientation::LandscapeLeft: return Held::LandscapeLeft;
        case eng::ScreenOrientation::Portrait: return Held::Portrait;
        default: return Held::Other;
    }
}

// Empties the reference at once, so later tests see no placeholder; an empty reference is
// accepted.
void DestroyIfAny(eng::Ref<eng::GameObject>& object) {
    if (object) eng::Destroy(*object);
    object.reset();
}

}  // namespace

// Size decides first. MEDIUM_BANNER has one template for every position and orientation,
// SMART_BANNER has one for landscape and a top or bottom one for portrait, and only BANNER looks
// at the exact position. For example, SMART_BANNER at BAWAH_KANAN in portrait gives
// SMART_BANNER_BAWAH.
const char* AdsSamplerController::BannerTemplatePath(TypeBanner size, BannerPosition position, bool landscape) {
    switch (size) {
        case TypeBanner::MEDIUM_BANNER: return "DummyAds/Banners/MEDIUM_RECTANGLE";
        case TypeBanner::SMART_BANNER:
            if (landscape) return "DummyAds/Banners/SMART_BANNER";
            return std::string_view(Name(position)).find("BAWAH") != std::string_view::npos
                       ? "DummyAds/Banners/SMART_BANNER_BAWAH"
                       : "DummyAds/Banners/SMART_BANNER_ATAS";
        case TypeBanner::BANNER: break;
    }
    switch (position) {
        case BannerPosition::ATAS_KIRI:
            return landscape ? "DummyAds/Banners/BANNER_LANDSCAPE_ATAS_KR" : "DummyAds/Banners/BANNER_ATAS_KIRI";
        case BannerPosition::ATAS_TENGAH:
            return landscape ? "DummyAds/Banners/BANNER_LANDSCAPE_ATAS_TENGAH" : "DummyAds/Banners/BANNER_ATAS_TENGAH";
        case BannerPosition::ATAS_KANAN:
            return landscape ? "DummyAds/Banners/BANNER_LANDSCAPE_ATAS_KANAN" : "DummyAds/Banners/BANNER_ATAS_KANAN";
        case BannerPosition::BAWAH_KIRI:
            return landscape ? "DummyAds/Banners/BANNER_LANDSCAPE_BW_KR" : "DummyAds/Banners/BANNER_BAWAH_KIRI";
        case BannerPosition::BAWAH_TENGAH:
            return landscape ? "DummyAds/Banners/BANNER_LANDSCAPE_BW_TENGAH" : "DummyAds/Banners/BANNER_BAWAH_TENGAH";
        case BannerPosition::BAWAH_KANAN:
            return landscape ? "DummyAds/Banners/BANNER_LANDSCAPE_BW_KN" : "DummyAds/Banners/BANNER_BAWAH_KANAN";
        case BannerPosition::ATAS_FULL:
        case BannerPosition::BAWAH_FULL: break;
    }
    // Null is a normal answer that the caller must test before using it as a path.
    return nullptr;
}

void AdsSamplerController::Init() {
    // Awake sets the instance, not this method, so a template that could not be made leaves it
    // empty and a later Init tries again.
    if (!ApiAds::IsDesktopMode() || instance) return;
    if (eng::GameObject* made = DummyAdTemplates::Instantiate(DummyAdTemplates::kController))
        made->name = "AdsSamplerController";
}

void AdsSamplerController::Awake() {
    instance = this;
    eng::DontDestroyOnLoad(gameObject());
}

void AdsSamplerController::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

// Returns null when the template cannot be made; callers store that as an empty reference. A
// template without a canvas is still placed, just without a sorting order.
eng::GameObject* AdsSamplerController::Place(const char* path, const char* name, int32_t sortingOrder) {
    eng::GameObject* made = DummyAdTemplates::Instantiate(path);
    if (!made) return nullptr;
    made->transform().SetParent(&transform(), false);
    made->name = name;
    if (auto* canvas = made->GetComponent<eng::Canvas>()) canvas->sortingOrder = sortingOrder;
    return made;
}

void AdsSamplerController::CreateBannerSample(TypeBanner size, BannerPosition position) {
    if (!ApiAds::IsDesktopMode()) return;
    eng::Log(std::string("Create Banner ") + Name(size) + ":" + Name(position));
    // The old banner goes before the orientation and template are checked, so a request that
    // cannot be met leaves no banner rather than an outdated one.
    DestroyIfAny(objBanner);
    const Held held = HeldAs();
    if (held == Held::Other) {
        eng::Log("dummy ads: no banner placeholder for this screen orientation; none is shown");
        return;
    }
    const char* path = BannerTemplatePath(size, position, held == Held::LandscapeLeft);
    if (!path) {
        eng::Log(std::string("dummy ads: no banner placeholder for ") + Name(size) + " at " + Name(position) +
                 "; none is shown");
        return;
    }
    objBanner = Place(path, "BannerSample", kBannerSortingOrder);
}

void AdsSamplerController::ShowBanner() {
    if (!ApiAds::IsDesktopMode() || !objBanner) return;
    objBanner->SetActive(true);
    eng::Log("dummy ads: banner shown");
}

void AdsSamplerController::HideBanner() {
    if (!ApiAds::IsDesktopMode() || !objBanner) return;
    objBanner->SetActive(false);
    eng::Log("dummy ads: banner hidden");
}

void AdsSamplerController::ShowInterstitialSample() {
    if (!ApiAds::IsDesktopMode()) return;
    DestroyIfAny(objInter);
    const Held held = HeldAs();
    if (held == Held::Other) {
        eng::Log("dummy ads: no interstitial placeholder for this screen orientation; none is shown");
        return;
    }
    const bool landscape = held == Held::LandscapeLeft;
    eng::Log(landscape ? "Show Inter Landscape" : "Show Inter Portrait");
    objInter = Place(landscape ? DummyAdTemplates::kInterstitialLandscape : DummyAdTemplates::kInterstitialPortrait,
                     "InterstitialSample", kFullScreenSortingOrder);
    // Started even when Place returned null; the routine then finds an empty reference and ends
    // without logging a close.
    StartRoutine("DelayCloseInter", DelayCloseInter());
}

// Each interstitial's own second: an earlier one's routine closes whatever
// interstitial shows when its second is up, and a later one then finds none.
eng::Routine AdsSamplerController::DelayCloseInter() {
    co_await eng::WaitRealtime(kInterstitialSeconds);
    if (!objInter) co_return;
    DestroyIfAny(objInter);
    eng::Log("dummy ads: interstitial closed");
}

void AdsSamplerController::ShowRewardAds(RewardCloseCallback callback) {
    // Outside desktop mode the callback is neither kept nor called.
    if (!ApiAds::IsDesktopMode()) return;
    // One countdown at a time: a replaced placeholder's countdown must not
    // close the new one early or grant its reward twice.
    StopRoutine("DelayReward");
    DestroyIfAny(objReward);
    CountReward = kRewardSeconds;
    const Held held = HeldAs();
    if (held == Held::Other)
        eng::Log("dummy ads: no rewarded placeholder for this screen orientation; the reward is not granted");
    else if ((objReward = Place(held == Held::LandscapeLeft ? DummyAdTemplates::kRewardedLandscape
                                                             : DummyAdTemplates::kRewardedPortrait,
                                "RewardSample", kFullScreenSortingOrder)))
        eng::Log("dummy ads: rewarded video shown");
    // The callback and objReward must both be set before the routine starts: DelayReward ends at
    // once on an empty objReward, which is how an unsupported orientation or a missing template
    // grants nothing.
    OnRewardClose = std::move(callback);
    StartRoutine("DelayReward", DelayReward());
}

// Counts down from 5 in steps of 0.2 seconds, so the label reads 4, 3, 2, 1, 0 and the reward
// comes after about one second.
eng::Routine AdsSamplerController::DelayReward() {
    if (!objReward) co_return;
    CountReward = kRewardSeconds;
    for (;;) {
        co_await eng::WaitRealtime(kRewardTick);
        --CountReward;
        // An empty reference only skips the display update; the count and the reward go on. A
        // template without the label or its text component is accepted too.
        if (objReward) {
            // Set again on each tick, so a changed order lasts one tick at most.
            if (auto* canvas = objReward->GetComponent<eng::Canvas>()) canvas->sortingOrder = kFullScreenSortingOrder;
            if (eng::Transform* label = objReward->transform().Find("Ad/Text"))
                if (auto* text = label->gameObject().GetComponent<eng::Text>())
                    text->text = std::to_string(CountReward) + kRemaining;
        }
        if (CountReward > 0) continue;
        // Must come before the callback: the callback may call ShowRewardAds, which puts a new
        // placeholder in objReward, and removing it afterwards would take away that new one.
        DestroyIfAny(objReward);
        eng::Log("dummy ads: rewarded video finished; reward granted");
        if (OnRewardClose) {
            const RewardCloseCallback callback = OnRewardClose;  // it may show another video, replacing this one
            callback(true);
        }
        co_return;
    }
}

}  // namespace game
