#include "road/SPBUManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/BusElementAssistant.h"
#include "core/EasySaveManager.h"
#include "core/GameManager.h"
#include "core/MoneyManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "util/NumberFormat.h"

namespace game {

namespace {

constexpr float kCentilitresPerLitre = 100.0f;
constexpr const char* kHideGauge = "HideRefillImage";

// The level as a share of the tank; a tank holding more than its size reads as full.
float LevelOfTank() {
    const float tank = BusElementAssistant::MaxFuel();
    if (!(tank > 0.0f)) return 0.0f;
    const float f = BusElementAssistant::Fuel() / tank;
    return std::isfinite(f) ? std::clamp(f, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

// --- Static access ------------------------------------------------------------

eng::Button* SPBUManager::EngineButton() { return _Instance ? _Instance->engineBtn.get() : nullptr; }

bool SPBUManager::Refilling() { return _Instance && _Instance->isRefill; }

float SPBUManager::GetPrice(float litres) {
    const SPBUManager* m = _Instance.get();
    const int32_t perLitre = m ? m->pricePerLitre : kDefaultPricePerLitre;
    return static_cast<float>(perLitre) * litres;
}

void SPBUManager::ShowAmount() {
    if (_Instance) _Instance->OpenPanel();
}

void SPBUManager::ShowWarning(bool b) {
    if (_Instance && _Instance->spbuWarning) _Instance->spbuWarning->SetActive(b);
}

void SPBUManager::LeavePump() {
    SPBUManager* m = _Instance.get();
    if (!m) return;
    if (m->panelOpen_) m->EndTransaction();
    if (m->isRefill) m->FinishRefill();
}

// --- Lifecycle ----------------------------------------------------------------

void SPBUManager::Awake() { _Instance = this; }

void SPBUManager::OnDestroy() {
    if (_Instance.get() == this) _Instance.reset();
}

void SPBUManager::Update() {
    if (isRefill) StepRefill(eng::Time::deltaTime);
}

// The scene is going: the balance panel it opened closes, and litres already
// paid for are not lost with the refill.
void SPBUManager::OnDisable() {
    if (panelOpen_) EndTransaction();
    if (isRefill) {
        FinishRefill();
        EasySaveManager::SetFuel(targetLitres_);
    }
}

// --- The panel ----------------------------------------------------------------

// One purchase at a time: a panel already open or a refill under way keeps it.
void SPBUManager::OpenPanel() {
    if (panelOpen_ || isRefill) return;
    if (!(BusElementAssistant::MaxFuel() > 0.0f)) {
        eng::Log("SPBU: the bus has no tank to fill; the panel stays closed");
        return;
    }
    const float f = LevelOfTank();
    defaultValue = f;
    if (amountSlider) amountSlider->SetValueWithoutNotify(f);
    gaugeFill_ = f;
    if (refillImage) refillImage->fillAmount = f;
    if (amountLabel) amountLabel->text = kNoAmount;
    if (priceLabel) priceLabel->text = kNoAmount;
    CalculateAmount();
    if (spbuAmount) spbuAmount->SetActive(true);
    panelOpen_ = true;
    GameManager::StartTransaction();
}

void SPBUManager::CalculateAmount() {
    float chosen = amountSlider ? amountSlider->value() : defaultValue;
    if (chosen < defaultValue) {
        chosen = defaultValue;  // never less than the tank holds
        if (amountSlider) amountSlider->SetValueWithoutNotify(chosen);
    }
    const float tank = std::max(0.0f, BusElementAssistant::MaxFuel());
    const double litres = std::clamp(static_cast<double>(chosen - defaultValue), 0.0, 1.0) * tank;
    centilitres_ = std::llround(litres * kCentilitresPerLitre);
    amount = static_cast<float>(centilitres_) / kCentilitresPerLitre;
    price = GetPrice(amount);
    if (amountLabel) amountLabel->text = NumberFormat::N2(amount);
    if (priceLabel) priceLabel->text = NumberFormat::N0(static_cast<int64_t>(Charge()));
}

int32_t SPBUManager::Charge() const {
    // In hundredths, so 26.00 l at 250 is 6500 and not a float's 6499.9995.
    const int64_t whole = centilitres_ * static_cast<int64_t>(pricePerLitre) / static_cast<int64_t>(kCentilitresPerLitre);
    return static_cast<int32_t>(std::clamp<int64_t>(whole, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

void SPBUManager::CheckMoney() {
    if (!panelOpen_) return;  // a second press after paying finds the panel closed
    const int32_t charge = Charge();
    if (charge <= 0) {
        eng::Log(kNothingToBuy);
        return;
    }
    if (!MoneyManager::EnoughMoney(charge)) return;
    if (!MoneyManager::UseMoney(charge)) return;
    EndTransaction();
    // Switching the engine off again at this pump opens no second purchase.
    if (engineBtn) engineBtn->onClick.RemoveAllListeners();
    StartRefill();
}

void SPBUManager::EndTransaction() {
    if (spbuAmount) spbuAmount->SetActive(false);
    if (!panelOpen_) return;  // the balance panel closes once for each opening
    panelOpen_ = false;
    GameManager::EndTransaction();
}

// --- The refill -----------------------------------------------------------------

eng::GameObject* SPBUManager::Gauge() const {
    if (refillGauge) return refillGauge.get();
    return refillImage ? &refillImage->gameObject() : nullptr;
}

void SPBUManager::StartRefill() {
    const float tank = BusElementAssistant::MaxFuel();
    const float fuel = std::max(0.0f, BusElementAssistant::Fuel());
    targetLitres_ = std::min(fuel + amount, tank);
    refillTarget = std::min((fuel + amount) / tank, 1.0f);
    gaugeFill_ = LevelOfTank();
    if (refillImage) refillImage->fillAmount = gaugeFill_;
    CancelInvoke(kHideGauge);
    PlaceGauge();
    if (eng::GameObject* gauge = Gauge()) gauge->SetActive(true);
    isRefill = true;
    if (!(durationPerLitre > 0.0f)) FinishRefill();  // no rate to fill at: the litres go in at once
}

void SPBUManager::StepRefill(float dt) {
    const float tank = BusElementAssistant::MaxFuel();
    gaugeFill_ += dt * durationPerLitre;
    BusElementAssistant::SetFuel(std::min(BusElementAssistant::Fuel() + dt * durationPerLitre * tank, targetLitres_));
    if (refillImage) refillImage->fillAmount = std::min(gaugeFill_, refillTarget);
    PlaceGauge();
    if (gaugeFill_ >= refillTarget || gaugeFill_ >= 1.0f) FinishRefill();
}

void SPBUManager::FinishRefill() {
    isRefill = false;
    BusElementAssistant::SetFuel(targetLitres_);
    gaugeFill_ = refillTarget;
    if (refillImage) refillImage->fillAmount = refillTarget;
    Invoke(kHideGauge, kGaugeHideDelay, &SPBUManager::HideRefillImage);
}

void SPBUManager::HideRefillImage() {
    if (eng::GameObject* gauge = Gauge()) gauge->SetActive(false);
}

// Where the main camera sees the bus, raised: the gauge rides over its roof.
void SPBUManager::PlaceGauge() {
    eng::GameObject* gauge = Gauge();
    const eng::Camera* cam = eng::Camera::main();
    const BusElementAssistant* bus = BusElementAssistant::_Instance.get();
    if (!gauge || !cam || !bus) return;
    auto* rect = gauge->GetComponent<eng::RectTransform>();
    const auto* canvas = gauge->GetComponentInParent<eng::Canvas>();
    if (!rect || !canvas || !(canvas->scaleFactor() > 0.0f)) return;
    const eng::Vector3 screen = cam->WorldToScreenPoint(bus->transform().position() + eng::Vector3(0.0f, kGaugeAboveBus, 0.0f));
    if (screen.z <= 0.0f) return;  // behind the camera: it stays where it was
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->anchoredPosition = eng::Vector2(screen.x, screen.y) / canvas->scaleFactor();
}

}  // namespace game
