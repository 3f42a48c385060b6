/*
 * Puts three ad buttons on a canvas, with one component that answers both the buttons and the
 * function keys. AddShowroomAds adds the component and then fills in its button references; Start
 * has to run after that, because it subscribes the handlers through them. A click and a key press
 * end in the same method, which passes the request on to the ad layer. The only state kept here is
 * whether the banner is shown.
 */
#include "scenes/ShowroomAds.h"

#include "ads/ApiAds.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/Autopilot.h"

namespace scenes {

namespace {

using eng::Color;
using eng::Vector2;

constexpr Vector2 kButtonSize{150.0f, 40.0f};
constexpr float kButtonTop = -28.0f;   // reference pixels below the canvas top
// Buttons are 150 wide, so a step of 165 leaves 15 reference pixels between neighbours.
constexpr float kButtonStep = 165.0f;  // between button centres
constexpr int32_t kButtonFontSize = 20;
const Color kButtonColour{0.1f, 0.11f, 0.14f, 0.8f};
const Color kButtonText{1.0f, 0.85f, 0.4f};
// When the built-in driver shows each ad, in game seconds after the lot starts.
constexpr float kAutopilotFirstAd = 2.0f;
constexpr float kAutopilotBetweenAds = 2.0f;

class ShowroomAds : public eng::Component {
public:
    // Any of these may stay empty; each use tests for that, and the keys work without them.
    eng::Ref<eng::Button> bannerButton, interstitialButton, videoButton;

    void Start() override {
        // The loading screen's order of calls, until it exists.
        game::ApiAds::Init();
        game::ApiAds::SetOrientationGame(game::GameOrientation::LANDSCAPE);
        // Bottom centre: clear of the title, the fuel gauge and the horn button.
        game::ApiAds::CreateBannerAds(game::TypeBanner::BANNER, game::BannerPosition::BAWAH_TENGAH);
        // Matches bannerShown_, which starts false, so the first toggle shows the banner.
        game::ApiAds::HideBanner();
        game::ApiAds::CreateRewardVideo();
        game::ApiAds::CreateInterstitialAds();
        if (bannerButton) bannerButton->onClick.AddListener(this, &ShowroomAds::ToggleBanner);
        if (interstitialButton) interstitialButton->onClick.AddListener(this, &ShowroomAds::ShowInterstitial);
        if (videoButton) videoButton->onClick.AddListener(this, &ShowroomAds::ShowVideo);
        if (autopilot) StartRoutine("ShowEachAd", ShowEachAd());
    }

    void Update() override {
        if (eng::Input::GetKeyDown(eng::KeyCode::F5)) ToggleBanner();
        if (eng::Input::GetKeyDown(eng::KeyCode::F6)) ShowInterstitial();
        if (eng::Input::GetKeyDown(eng::KeyCode::F7)) ShowVideo();
    }

    // Takes back the subscriptions made in Start. A button that outlived this component would
    // otherwise keep a listener pointing at it.
    void OnDestroy() override {
        if (bannerButton) bannerButton->onClick.RemoveListener(this, &ShowroomAds::ToggleBanner);
        if (interstitialButton) interstitialButton->onClick.RemoveListener(this, &ShowroomAds::ShowInterstitial);
        if (videoButton) videoButton->onClick.RemoveListener(this, &ShowroomAds::ShowVideo);
    }

    void ToggleBanner() {
        bannerShown_ = !bannerShown_;
        if (bannerShown_)
            game::ApiAds::ShowBanner();
        else
            game::ApiAds::HideBanner();
    }

    void ShowInterstitial() { game::ApiAds::ShowInterstitialAds(); }

    void ShowVideo() {
        // Readiness is asked at each press; when no video is ready the player gets a toast and no
        // show is requested.
        if (!game::ApiAds::IsRewardReady()) {
            eng::Log("Showroom: no rewarded video is ready");
            game::ApiAds::ShowToast("Reward ads not ready!!");
            return;
        }
        // The callback captures nothing, so it does not depend on this component still existing
        // when the video ends.
        game::ApiAds::ShowRewardVideo([](bool rewarded) {
            eng::Log(rewarded ? "Showroom: the rewarded video granted its reward"
                              : "Showroom: the rewarded video ended without its reward");
        });
    }

private:
    // Presses the buttons as a player would, one ad after another, then hides the banner.
    eng::Routine ShowEachAd() {
        // The banner button stands first and last: the first press shows the banner and the fourth
        // hides it, provided nobody else toggles it in between. The presses fall at about 2, 4, 6
        // and 8 seconds, and a missing button still uses up its turn.
        eng::Button* const order[] = {bannerButton.get(), interstitialButton.get(), videoButton.get(),
                                      bannerButton.get()};
        co_await eng::Wait(kAutopilotFirstAd);
        for (eng::Button* button : order) {
            if (button) button->Press();
            co_await eng::Wait(kAutopilotBetweenAds);
        }
    }

    bool bannerShown_ = false;
};

// Builds one button under the canvas with its caption as a child object. `offset` moves it
// sideways from the canvas centre, so the three callers pass -165, 0 and 165.
eng::Button& AdButton(eng::GameObject& canvas, const char* name, const char* caption, float offset) {
    eng::GameObject& o = eng::GameObject::Create(name, &canvas.transform());
    auto& rect = o.AddComponent<eng::RectTransform>();
    // Anchor and pivot are both top centre, so the position is that of the button's top edge: it
    // runs from 28 to 68 reference pixels below the canvas top.
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.pivot = {0.5f, 1.0f};
    rect.anchoredPosition = {offset, kButtonTop};
    rect.sizeDelta = kButtonSize;
    o.AddComponent<eng::Image>().color = kButtonColour;
    auto& button = o.AddComponent<eng::Button>();
    eng::GameObject& label = eng::GameObject::Create("Label", &o.transform());
    auto& labelRect = label.AddComponent<eng::RectTransform>();
    labelRect.Stretch();
    labelRect.sizeDelta = {0.0f, 0.0f};
    auto& text = label.AddComponent<eng::Text>();
    text.text = caption;
    text.fontSize = kButtonFontSize;
    text.alignment = eng::TextAnchor::MiddleCenter;
    text.color = kButtonText;
    return button;
}

}  // namespace

void AddShowroomAds(eng::GameObject& canvas) {
    auto& ads = canvas.AddComponent<ShowroomAds>();
    ads.bannerButton = AdButton(canvas, "BannerAdButton", "Banner (F5)", -kButtonStep);
    ads.interstitialButton = AdButton(canvas, "InterstitialAdButton", "Interstitial (F6)", 0.0f);
    ads.videoButton = AdButton(canvas, "VideoAdButton", "Video (F7)", kButtonStep);
}

}  // namespace scenes
