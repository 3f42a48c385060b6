#pragma once
// The driving screen over the 3D view: which side the pedals and steering
// area sit on, the drive-direction indicator, the passenger counter, the
// dashboard and driver indicator that take turns with the camera view, the
// transparency of the whole layer, the engine button's picture, the settings
// and pause panel, and the offer shown when traffic is stuck. One per city
// scene, published in Instance. Its controls call these operations; the
// other driving buttons call the bus controls directly. It also owns the
// trip result and the ticket, toll and empty-tank dialogs.
//
// Subscriptions (the hub's traffic, trip-end and payment events, the
// camera's two views, the door, the vehicle's gear lever and the app's
// focus) exist exactly while it is enabled.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace eng {
class Animator;
class Button;
class CanvasGroup;
class CarController;
class Image;
class RectTransform;
class Sprite;
class Text;
class Toggle;
class Transform;
}  // namespace eng

namespace game {

class UIManager : public eng::Component {
public:
    static constexpr float kPausedTimeScale = 0.01f;  // paused, not stopped: the pause panel's routines still creep on
    static constexpr int32_t kTargetFrameRate = 45;
    static constexpr float kPowerButtonDelay = 1.5f;  // seconds of game time for the engine to start or stop
    static constexpr const char* kFloatMultiplier = "FloatMultiplier";
    static constexpr const char* kDashboardState = "DashboardUI";

    static inline eng::Ref<UIManager> Instance;

    static inline eng::Event<> OnTreeToggle;
    static inline eng::Event<int32_t> OnQualitySet;
    static inline eng::Event<bool> OnReverse;
    static inline eng::Event<bool> OnMute;
    static inline eng::Event<> OnContinue;

    // Scene widgets.
    eng::Ref<eng::Text> passengerLabel, passengerLabel2;
    eng::Ref<eng::RectTransform> gear;  // its object's vertical scale sign: + drive, - reverse
    eng::Ref<eng::Text> gearText;
    eng::Ref<eng::GameObject> dashboardGO, supirIndicatorGO, optionGO;
    eng::Ref<eng::Image> doorBtnImg, powerBtnImg;
    std::shared_ptr<eng::Sprite> doorClose, doorOpen, powerOff, powerOn;
    eng::Ref<eng::Animator> dashboardAnim;
    eng::Ref<eng::CanvasGroup> hudGroup;
    std::vector<float> hudVisibility{1.0f, 0.5f, 0.0f};
    int32_t visibilityIndex = 0;
    eng::Ref<eng::GameObject> aiRemovalAd;
    eng::Ref<eng::Text> aiRemovalText;
    std::vector<eng::Ref<eng::Toggle>> highGraphicToggle;  // 0 low, 1 medium, 2 high
    std::vector<eng::Ref<eng::Toggle>> steerToggle;        // 0 touch buttons, 1 wheel, 2 tilt
    std::vector<eng::Ref<eng::Toggle>> languageToggle;     // by language index
    std::vector<eng::Ref<eng::Toggle>> positionToggle;     // [0] swapped, [1] not
    eng::Ref<eng::Toggle> muteSoundToggle, spionToggle, notifToggle;
    eng::Ref<eng::RectTransform> directionControl, gasControl, brakeControl;
    // The steering area's two faces: its buttons, or the on-screen wheel (shown by the steering method).
    eng::Ref<eng::GameObject> steerButtonsGO, steeringWheelGO;
    bool isTouchEmptyArea = false;
    // The vehicle whose engine the power button shows and whose gear lever moves the indicator.
    eng::Ref<eng::CarController> vehicle;

    // Bound to the screen's controls.
    static void ToggleBusDoor();
    static void ToggleWiper();
    void TogglePowerButton();
    void ToggleDashboardUI();
    void ToggleHUDVisibility();
    static void ToggleTree();
    static void ToggleSceneObject(eng::GameObject* go);
    static void ChangeScebe(int32_t i);
    void TogglePause(bool b);
    void ToggleTouch(bool b);
    void SetLowQuality(bool b);
    void SetMediumQuality(bool b);
    void SetHighQuality(bool b);
    void SetMute(bool b);
    void SetSpion(bool b);
    void SetNotif(bool b);
    void SelectSteerMethod(int32_t index);
    void ToggleLeftRight(bool isReverse);

    // Called by other components.
    static bool IsTouch();
    static void ReverseGearIcon();
    void UpdatePassengerLabel();
    void ShowAIRemoval(const std::string& text);
    void HideAIRemoval(const std::string& text);

    // --- The trip result and payment dialogs (UIManagerResult.cpp, UIManagerPayments.cpp) ---
    static constexpr const char* kDendaTilangKey = "DendaTilang";  // preference: the ticket fine
    static constexpr int32_t kDefaultDendaTilang = 1000;
    static constexpr const char* kBiayaTollKey = "BiayaToll";      // preference: the toll fee
    static constexpr int32_t kDefaultBiayaToll = 500;
    static constexpr float kRescueShare = 0.15f;   // of the tank: the emergency fuel
    static constexpr float kRescueMarkup = 1.2f;   // the emergency fuel costs a fifth more than at a station
    // The hold the ticket detector takes on the bus; paying the ticket lets it go.
    static constexpr const char* kTilangHold = "tilang";
    // The hold an empty tank takes on the bus until the rescue fuel is in.
    static constexpr const char* kEmptyFuelHold = "empty fuel";
    static constexpr const char* kRewardNotReady = "Reward ads not ready!!";
    static constexpr const char* kRewardNotComplete = "Reward ads not Complete!!";

    // The trip result: opened when a trip ends at a terminal; continuing pays `total` out.
    eng::Ref<eng::GameObject> resultGO;
    eng::Ref<eng::Text> distanceResult, distanceBonusResult;
    eng::Ref<eng::Text> passengerResult, passengerBonusResult;
    eng::Ref<eng::Text> teloletResult, teloletBonusResult;
    eng::Ref<eng::Text> subTotalLabel, dendaResult, totalLabel;
    eng::Ref<eng::Button> resultIklan;  // watch a video to double the total
    int32_t total = 0;
    // The ticket, the toll and the empty tank; each pays with money or a watched video.
    eng::Ref<eng::GameObject> tilangGO, tilangAds;
    eng::Ref<eng::Text> tilangLabel;
    eng::Ref<eng::GameObject> tollPaymentGo, tollAds;
    eng::Ref<eng::Text> tollLabel;
    eng::Ref<eng::GameObject> emptyFuelGo;
    eng::Ref<eng::Text> emptyFuelPriceLabel;
    int32_t emptyFuelPrice = 0;

    // Opened by the hub's events; a second open of an open dialog changes nothing.
    void ShowResult();
    void ShowTilang();
    void ShowTollPayment();
    void ShowEmptyFuel();
    // Bound to the dialogs' buttons (the autopilot presses them too). Each
    // pays and closes at most once per opening: a second press does nothing.
    void CloseResult();
    void DoubleResult();
    void ShowRewardsResult();  // the result's video button: a watched video doubles the total
    void BayarTilang();
    void ShowRewardsTilang();
    void BayarToll();
    void ShowRewardsTollPayment();
    void BuyEmptyFuel();
    void ShowRewardsEmptyFuel();
    // Close a dialog and release its road event; after a payment or a watched video.
    void HideTilang();
    void HideTollPayment();
    void HideEmptyFuel();
    bool IsResultOpen() const { return resultOpen_; }
    bool IsTilangOpen() const { return tilangOpen_; }
    bool IsTollPaymentOpen() const { return tollOpen_; }
    bool IsEmptyFuelOpen() const { return emptyFuelOpen_; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetQuality(int32_t q);
    void OnCabinView();
    void OnTopView();
    void OnFocusChanged(bool focused);
    void ShowDoorOpen();
    void ShowDoorClosed();
    void OnDirectionChanged(int32_t direction);
    void FlipGearIcon();
    eng::Routine RefreshPowerButton();
    void SubscribeDialogs();
    void UnsubscribeDialogs();
    // Runs a rewarded video (showing `offer`, may be none, once one is ready);
    // a watched one runs `reward` if this screen is still there, else the toast.
    void OfferVideo(void (UIManager::*reward)(), eng::GameObject* offer);

    eng::Ref<eng::CarController> subscribedVehicle_;  // whose gear lever we listen to
    bool resultOpen_ = false, resultDoubled_ = false;
    bool tilangOpen_ = false, tollOpen_ = false, emptyFuelOpen_ = false;
};

}  // namespace game
