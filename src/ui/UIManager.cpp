/*
 * Connects the driving screen's buttons, toggles and labels to the vehicle, the stored settings
 * and the game's events. OnEnable subscribes the handlers and OnDisable removes them, while Start
 * brings the widgets in line with what is stored. A settings method saves its value through
 * EasySaveManager and, where others must follow, raises an event. Incoming events swap pictures,
 * texts and panels; widget references are checked before use, so a scene may leave them unset.
 * Static callers reach the object through Instance, which Awake sets and OnDestroy clears.
 */
#include "ui/UIManager.h"

#include <string>

#include "ads/ApiAds.h"
#include "core/BusElementAssistant.h"
#include "core/EasySaveManager.h"
#include "core/GameManager.h"
#include "platform/audio/Audio.h"
#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/render/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleSettings.h"
#include "ui/LocalizationManager.h"

namespace game {

namespace {

// Where the pedals and the steering area sit, from their bottom corner, in reference pixels.
struct ControlPlace {
    // 0 pins the control to the left bottom corner, 1 to the right one, where a negative x offset
    // leads back into the screen.
    float anchorX;
    eng::Vector2 offset;
};
// The pedals are not mirrored when they change sides: gas stays to the right of the brake. From
// the left edge the brake sits at 123 and gas at 343; from the right edge gas is 123 in and the
// brake 343.
constexpr ControlPlace kGasSwapped{1.0f, {-123.0f, 186.4f}};
constexpr ControlPlace kGasNormal{0.0f, {343.0f, 186.4f}};
constexpr ControlPlace kBrakeSwapped{1.0f, {-343.0f, 158.1f}};
constexpr ControlPlace kBrakeNormal{0.0f, {123.0f, 158.1f}};
// The steering area is mirrored, 220 in from either edge, and takes the side the pedals leave
// free.
constexpr ControlPlace kSteerSwapped{0.0f, {220.0f, 227.0f}};
constexpr ControlPlace kSteerNormal{1.0f, {-220.0f, 227.0f}};

constexpr const char* kDriveLetter = "D";
constexpr const char* kReverseLetter = "R";
const eng::Color kDriveGreen{0.25f, 0.85f, 0.35f};
const eng::Color kReverseRed{0.95f, 0.25f, 0.2f};

void Place(eng::RectTransform* rect, const ControlPlace& place) {
    if (!rect) return;
    // Both anchors are the same point, so the control keeps its size and the offset counts from
    // that corner.
    rect->SetAnchors({place.anchorX, 0.0f}, {place.anchorX, 0.0f});
    rect->anchoredPosition = place.offset;
}

// Switches on the toggle a stored index stands for. A negative index, one past the end or an unset
// toggle is ignored, so an unexpected stored value changes nothing here.
void TurnOn(const std::vector<eng::Ref<eng::Toggle>>& toggles, int32_t index) {
    if (index >= 0 && static_cast<size_t>(index) < toggles.size() && toggles[size_t(index)])
        toggles[size_t(index)]->SetIsOn(true);
}

void SetToggle(const eng::Ref<eng::Toggle>& toggle, bool on) {
    if (toggle) toggle->SetIsOn(on);
}

}  // namespace

void UIManager::Awake() { Instance = *this; }

void UIManager::OnDestroy() {
    // Clears Instance just when it still points here, so a manager destroyed after its successor
    // woke leaves the successor in place.
    if (Instance.get() == this) Instance = {};
}

void UIManager::OnEnable() {
    TurnOn(steerToggle, EasySaveManager::SteerInput());
    // Called directly as well, so the steering method is applied even when no toggle exists for
    // the stored index.
    SelectSteerMethod(EasySaveManager::SteerInput());
    GameManager::OnTrafficStuck.Add(this, &UIManager::ShowAIRemoval);
    GameManager::OnTrafficEnd.Add(this, &UIManager::HideAIRemoval);
    SubscribeDialogs();
    eng::CarCamera::OnCabinView.Add(this, &UIManager::OnCabinView);
    eng::CarCamera::OnTopView.Add(this, &UIManager::OnTopView);
    eng::Device::App().onFocusChanged.Add(this, &UIManager::OnFocusChanged);
    BusElementAssistant::OnBusDoorOpen.Add(this, &UIManager::ShowDoorOpen);
    BusElementAssistant::OnBusDoorClose.Add(this, &UIManager::ShowDoorClosed);
    // The gear lever (and the pedals backing up at a standstill) move the indicator.
    if (vehicle) {
        // Remembers which vehicle was subscribed to: `vehicle` can be reassigned later, and
        // OnDisable must remove the handler from the one that has it.
        subscribedVehicle_ = vehicle;
        vehicle->OnDirectionChanged.Add(this, &UIManager::OnDirectionChanged);
    }
}

void UIManager::OnDisable() {
    GameManager::OnTrafficStuck.Remove(this, &UIManager::ShowAIRemoval);
    GameManager::OnTrafficEnd.Remove(this, &UIManager::HideAIRemoval);
    UnsubscribeDialogs();
    eng::CarCamera::OnCabinView.Remove(this, &UIManager::OnCabinView);
    eng::CarCamera::OnTopView.Remove(this, &UIManager::OnTopView);
    eng::Device::App().onFocusChanged.Remove(this, &UIManager::OnFocusChanged);
    BusElementAssistant::OnBusDoorOpen.Remove(this, &UIManager::ShowDoorOpen);
    BusElementAssistant::OnBusDoorClose.Remove(this, &UIManager::ShowDoorClosed);
    if (subscribedVehicle_) subscribedVehicle_->OnDirectionChanged.Remove(this, &UIManager::OnDirectionChanged);
    // Cleared so that a later OnEnable without a vehicle leaves nothing to unsubscribe.
    subscribedVehicle_ = {};
}

void UIManager::Start() {
    eng::Time::targetFrameRate = kTargetFrameRate;
    TurnOn(highGraphicToggle, EasySaveManager::Quality());
    SetToggle(muteSoundToggle, EasySaveManager::Mute());
    SetToggle(spionToggle, EasySaveManager::Spion());
    SetToggle(notifToggle, EasySaveManager::Notification());
    // Set from the store directly, so muting does not depend on muteSoundToggle being present.
    eng::Audio::SetMute(EasySaveManager::Mute());
    TurnOn(languageToggle, LocalizationManager::Localization());
    // Read once up front, because ToggleLeftRight writes the setting back; the controls and both
    // toggles then work from the same value.
    const bool reverse = EasySaveManager::ReverseControl();
    ToggleLeftRight(reverse);
    // Entry 0 stands for the swapped layout and entry 1 for the normal one, so exactly one of the
    // two is asked to be on.
    if (positionToggle.size() >= 2) {
        SetToggle(positionToggle[0], reverse);
        SetToggle(positionToggle[1], !reverse);
    }
}

// --- Controls ---------------------------------------------------------------

void UIManager::ToggleBusDoor() { BusElementAssistant::ToggleDoor(); }

void UIManager::ToggleWiper() { BusElementAssistant::ToggleWiper(); }

// Refreshes the button's picture after a delay; it does not start or stop the engine itself.
void UIManager::TogglePowerButton() { StartRoutine("PowerButton", RefreshPowerButton()); }

eng::Routine UIManager::RefreshPowerButton() {
    co_await eng::Wait(kPowerButtonDelay);
    if (!powerBtnImg) co_return;
    // An engine still starting counts as running, so the button already offers to switch it off.
    const bool running = vehicle && (vehicle->engineRunning || vehicle->engineStarting);
    powerBtnImg->sprite = running ? powerOff : powerOn;
}

void UIManager::ToggleDashboardUI() {
    if (!dashboardAnim) return;
    // The exact comparison holds because this method writes exactly -1 or 1. An unset value takes
    // the other branch, so the first press slides the dashboard out.
    if (dashboardAnim->GetFloat(kFloatMultiplier) == -1.0f) {
        dashboardAnim->SetFloat(kFloatMultiplier, 1.0f);
        dashboardAnim->Play(kDashboardState, 0, 0.25f);
        if (supirIndicatorGO) supirIndicatorGO->SetActive(true);
    } else {
        dashboardAnim->SetFloat(kFloatMultiplier, -1.0f);
        dashboardAnim->Play(kDashboardState, 0, 0.5f);
        if (supirIndicatorGO) supirIndicatorGO->SetActive(false);
    }
}

void UIManager::ToggleHUDVisibility() {
    // An empty list would make the modulo below divide by zero. With three steps the index runs 0,
    // 1, 2 and back to 0.
    if (hudVisibility.empty()) return;
    visibilityIndex = (visibilityIndex + 1) % static_cast<int32_t>(hudVisibility.size());
    if (hudGroup) hudGroup->alpha = hudVisibility[size_t(visibilityIndex)];
}

void UIManager::ToggleTree() { OnTreeToggle.Invoke(); }

void UIManager::ToggleSceneObject(eng::GameObject* go) {
    if (go) go->SetActive(!go->activeSelf());
}

void UIManager::ChangeScebe(int32_t i) { eng::SceneManager::LoadScene(static_cast<int>(i)); }

void UIManager::TogglePause(bool b) {
    // Scales game time, so whatever runs on game time slows with it, while DashboardSlider moves
    // in real time.
    eng::Time::timeScale = b ? kPausedTimeScale : 1.0f;
    if (b) ApiAds::ShowInterstitialAds();
}

void UIManager::ToggleTouch(bool b) {
    isTouchEmptyArea = b;
    // Letting go just clears the flag that IsTouch reports; the camera's touch index is left as it
    // was.
    if (!b) return;
    if (auto* bus = BusElementAssistant::_Instance.get(); bus && bus->cam)
        bus->cam->orbitTouchIndex = eng::Input::touchCount();
}

// --- Settings ---------------------------------------------------------------

void UIManager::SetQuality(int32_t q) {
    // Saved before the event, so a listener that reads the store finds the new level.
    EasySaveManager::SetQuality(q);
    OnQualitySet.Invoke(q);
}

void UIManager::SetLowQuality(bool b) {
    // A toggle being switched off is ignored; otherwise it would store its own level over the one
    // just chosen. The medium and high variants follow the same rule.
    if (b) SetQuality(EasySaveManager::kQualityLow);
}

void UIManager::SetMediumQuality(bool b) {
    if (b) SetQuality(EasySaveManager::kQualityMedium);
}

void UIManager::SetHighQuality(bool b) {
    if (b) SetQuality(EasySaveManager::kQualityHigh);
}

void UIManager::SetMute(bool b) {
    EasySaveManager::SetMute(b);
    eng::Audio::SetMute(EasySaveManager::Mute());
    OnMute.Invoke(b);
    // Requested after the mute state is applied, so the click falls under the new setting.
    eng::Audio::Play("Button_OK");
}

void UIManager::SetSpion(bool b) { EasySaveManager::SetSpion(b); }

void UIManager::SetNotif(bool b) { EasySaveManager::SetNotification(b); }

// Shows the widget that belongs to the chosen method and hides the other; an index that is neither
// buttons nor wheel hides both. OnEnable passes the stored index through here, which writes the
// same value back.
void UIManager::SelectSteerMethod(int32_t index) {
    eng::VehicleSettings::SetSteerMethod(index);
    if (steerButtonsGO) steerButtonsGO->SetActive(index == EasySaveManager::kSteerButtons);
    if (steeringWheelGO) steeringWheelGO->SetActive(index == EasySaveManager::kSteerWheel);
    EasySaveManager::SetSteerInput(index);
}

// Moves the three controls together, then saves the side and tells listeners. Start also comes
// through here, so OnReverse fires once at start-up too, without a player's choice.
void UIManager::ToggleLeftRight(bool isReverse) {
    Place(gasControl.get(), isReverse ? kGasSwapped : kGasNormal);
    Place(brakeControl.get(), isReverse ? kBrakeSwapped : kBrakeNormal);
    Place(directionControl.get(), isReverse ? kSteerSwapped : kSteerNormal);
    EasySaveManager::SetReverseControl(isReverse);
    OnReverse.Invoke(isReverse);
}

// --- Called by others ---------------------------------------------------------

bool UIManager::IsTouch() { return Instance && Instance->isTouchEmptyArea; }

void UIManager::ReverseGearIcon() {
    if (Instance) Instance->FlipGearIcon();
}

// Keeps the shown direction in the sign of the icon's y scale and flips it at each call. From y =
// 1 the first call gives -1 and a red R, the next gives 1 and a green D. Because it toggles, it
// must run exactly once per change of direction.
void UIManager::FlipGearIcon() {
    if (!gear) return;
    const eng::Vector3 s = gear->transform().localScale();
    const eng::Vector3 flipped{s.x, -s.y, s.z};
    gear->transform().SetLocalScale(flipped);
    if (!gearText) return;
    gearText->transform().SetLocalScale(flipped);
    // Tests the scale from before the flip: a negative y there means the icon has just been turned
    // upright.
    const bool upright = s.y < 0.0f;
    if (upright) {
        gearText->text = kDriveLetter;
        gearText->color = kDriveGreen;
    } else {
        gearText->text = kReverseLetter;
        gearText->color = kReverseRed;
    }
}

// The direction passed in is not used, so the icon has to agree with the vehicle beforehand. A
// change announced by this event must not be reported through ReverseGearIcon a second time.
void UIManager::OnDirectionChanged(int32_t) { ReverseGearIcon(); }

void UIManager::UpdatePassengerLabel() {
    const std::string count = std::to_string(BusElementAssistant::TotalPassenger());
    if (passengerLabel) passengerLabel->text = count;
    if (passengerLabel2) passengerLabel2->text = count;
}

void UIManager::ShowAIRemoval(const std::string& text) {
    if (aiRemovalAd) aiRemovalAd->SetActive(true);
    if (aiRemovalText) aiRemovalText->text = text;
}

// The text is unused; the parameter is there to fit the event's signature.
void UIManager::HideAIRemoval(const std::string&) {
    if (aiRemovalAd) aiRemovalAd->SetActive(false);
}

// Cabin and top view are opposites: one hides the dashboard and shows the driver indicator, the
// other does the reverse.
void UIManager::OnCabinView() {
    if (dashboardGO) dashboardGO->SetActive(false);
    if (supirIndicatorGO) supirIndicatorGO->SetActive(true);
}

void UIManager::OnTopView() {
    if (dashboardGO) dashboardGO->SetActive(true);
    if (supirIndicatorGO) supirIndicatorGO->SetActive(false);
}

// The door button shows what pressing it will do next.
void UIManager::ShowDoorOpen() {
    if (doorBtnImg) doorBtnImg->sprite = doorClose;
}

void UIManager::ShowDoorClosed() {
    if (doorBtnImg) doorBtnImg->sprite = doorOpen;
}

void UIManager::OnFocusChanged(bool focused) {
    // Regaining focus does nothing, so the game stays paused with the options open until
    // TogglePause(false) is called.
    if (focused) return;
    TogglePause(true);
    if (optionGO) optionGO->SetActive(true);
}

}  // namespace game
