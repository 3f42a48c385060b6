#pragma once
// The fuel stations' manager, one per driving scene: the price of fuel, the
// refill panel and the refill itself. The empty-tank rescue asks it the price.
//
// A purchase: a pump opens the panel (ShowAmount) when the engine goes off
// there; the slider chooses the level to fill to, never below what the tank
// holds; buying (CheckMoney) pays through MoneyManager once and fills the
// tank over time while the gauge above the bus rises.
//
// What it keeps consistent:
// - the level is read as a share of the tank clamped to 0..1, so a store
//   holding more than the tank opens a full tank with nothing to buy;
// - the litres bought are those shown (two decimals), and the price shown
//   is the whole price charged: litres times the price per litre, cut toward
//   zero; a charge of zero or less is refused;
// - a refill ends at its target, and at a full tank whatever rounding says;
// - a purchase is charged once: the panel closes as it is paid, and a refill
//   cut short (the bus leaves the pump, the scene goes) puts the rest of the
//   bought litres in the tank at once and in the store.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace eng

namespace game {

class SPBUManager : public eng::Component {
public:
    static constexpr int32_t kDefaultPricePerLitre = 250;
    static constexpr float kGaugeAboveBus = 5.0f;      // metres over the bus the gauge is shown at
    static constexpr float kGaugeHideDelay = 1.0f;     // seconds the full gauge stays after the refill
    static constexpr const char* kNoAmount = "0.00";
    static constexpr const char* kNothingToBuy = "SPBU: nothing to buy; the chosen level is what the tank holds";
    static inline eng::Ref<SPBUManager> _Instance;

    int32_t pricePerLitre = kDefaultPricePerLitre;
    float durationPerLitre = 0.2f;  // tank shares per second (0.2: a whole tank in 5 s)
    eng::Ref<eng::Button> engineBtn;
    eng::Ref<eng::Slider> amountSlider;  // 0..1, the level to fill to as a share of the tank
    float defaultValue = 0.0f;           // the level when the panel opened: the slider's floor
    float amount = 0.0f;                 // litres to buy
    float price = 0.0f;                  // amount times pricePerLitre
    eng::Ref<eng::Text> amountLabel, priceLabel;
    eng::Ref<eng::GameObject> spbuAmount;   // the purchase panel
    eng::Ref<eng::GameObject> spbuWarning;  // the hint at the pump: switch the engine off
    eng::Ref<eng::Image> refillImage;       // the fill gauge's level
    eng::Ref<eng::GameObject> refillGauge;  // the whole gauge widget; none: refillImage's own object
    float refillTarget = 0.0f;              // the gauge level the refill ends at
    bool isRefill = false;

    static eng::Button* EngineButton();
    static bool Refilling();
    // The price of `litres` at this scene's station, or at the default price
    // when the scene has none.
    static float GetPrice(float litres);
    static void ShowAmount();
    static void ShowWarning(bool b);

    // Run when the panel opens and whenever the slider moves.
    void CalculateAmount();
    // The panel's buy button: pays and starts the refill when affordable.
    void CheckMoney();
    // The panel's close button: closes it without buying.
    void EndTransaction();
    void HideRefillImage();
    // The whole price the panel shows and a purchase charges now.
    int32_t Charge() const;
    bool PanelOpen() const { return panelOpen_; }
    // A pump the bus is leaving: an open panel closes, a refill under way ends at once.
    static void LeavePump();

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OpenPanel();
    void StartRefill();
    void StepRefill(float dt);
    void FinishRefill();
    void PlaceGauge();
    eng::GameObject* Gauge() const;

    bool panelOpen_ = false;
    int64_t centilitres_ = 0;   // the amount as shown, in hundredths of a litre
    float gaugeFill_ = 0.0f;
    float targetLitres_ = 0.0f;  // the fuel the running refill ends with
};

}  // namespace game
