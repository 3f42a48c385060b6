// The driving screen's three payment dialogs: the police ticket, the toll and
// the empty tank. Each is opened by its road event (which has already opened
// the balance panel), pays with money or a watched rewarded video, and
// releases its road event once, when it closes: a second press of pay, or a
// video that ends after the dialog closed, pays and releases nothing.
#include <string>

#include "ads/ApiAds.h"
#include "core/BusElementAssistant.h"
#include "core/GameManager.h"
#include "core/MoneyManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarController.h"
#include "road/SPBUManager.h"
#include "ui/UIManager.h"
#include "util/NumberFormat.h"
#include "util/Saturate.h"

namespace game {

namespace {

// The fine and the fee are never written by the game; a negative one is a
// damaged preference, which must not turn a payment into a gift.
int32_t Amount(const char* key, int32_t fallback) {
    const int32_t v = eng::Prefs::Default().GetInt(key, fallback);
    if (v >= 0) return v;
    eng::Log(std::string("payment: the preference \"") + key + "\" holds " + std::to_string(v) + "; charging " +
             std::to_string(fallback) + " instead");
    return fallback;
}

void Show(eng::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

void Write(const eng::Ref<eng::Text>& label, int32_t amount) {
    if (label) label->text = NumberFormat::N0(static_cast<int64_t>(amount));
}

}  // namespace

// --- Ticket -------------------------------------------------------------------

void UIManager::ShowTilang() {
    if (tilangOpen_) return;
    tilangOpen_ = true;
    Show(tilangAds.get(), true);
    Write(tilangLabel, Amount(kDendaTilangKey, kDefaultDendaTilang));
    Show(tilangGO.get(), true);
}

void UIManager::BayarTilang() {
    if (!tilangOpen_) return;
    if (MoneyManager::UseMoney(Amount(kDendaTilangKey, kDefaultDendaTilang))) HideTilang();
}

void UIManager::ShowRewardsTilang() {
    if (tilangOpen_) OfferVideo(&UIManager::HideTilang, tilangAds.get());
}

void UIManager::HideTilang() {
    if (!tilangOpen_) return;
    tilangOpen_ = false;
    Show(tilangGO.get(), false);
    if (eng::CarController* v = BusElementAssistant::Vehicle()) v->ReleaseHold(kTilangHold);
    GameManager::EndTilang();
}

// --- Toll ---------------------------------------------------------------------

void UIManager::ShowTollPayment() {
    if (tollOpen_) return;
    tollOpen_ = true;
    Show(tollAds.get(), true);
    Write(tollLabel, Amount(kBiayaTollKey, kDefaultBiayaToll));
    Show(tollPaymentGo.get(), true);
}

void UIManager::BayarToll() {
    if (!tollOpen_) return;
    if (MoneyManager::UseMoney(Amount(kBiayaTollKey, kDefaultBiayaToll))) HideTollPayment();
}

void UIManager::ShowRewardsTollPayment() {
    if (!tollOpen_) return;
    Show(tollAds.get(), true);
    OfferVideo(&UIManager::HideTollPayment, tilangAds.get());
}

void UIManager::HideTollPayment() {
    if (!tollOpen_) return;
    tollOpen_ = false;
    GameManager::PaidTollPayment();  // the gate opens and gives the bus back
    Show(tollPaymentGo.get(), false);
}

// --- Empty tank ---------------------------------------------------------------

void UIManager::ShowEmptyFuel() {
    if (emptyFuelOpen_) return;
    emptyFuelOpen_ = true;
    Show(tilangAds.get(), true);
    if (eng::CarController* v = BusElementAssistant::Vehicle())
        v->TakeHold(kEmptyFuelHold, eng::HoldEffect{.brake = true, .cutGas = true, .takeControl = true});
    const float litres = BusElementAssistant::GetCapacityByPercentage(kRescueShare);
    const int32_t base = saturate::Truncate(SPBUManager::GetPrice(litres));
    emptyFuelPrice = saturate::Truncate(static_cast<float>(base) * kRescueMarkup);
    Write(emptyFuelPriceLabel, emptyFuelPrice);
    Show(emptyFuelGo.get(), true);
}

// The rescue is granted even when the money is short: the popup says so, and the bus is not left stranded.
void UIManager::BuyEmptyFuel() {
    if (!emptyFuelOpen_) return;
    MoneyManager::UseMoney(emptyFuelPrice);
    HideEmptyFuel();
}

void UIManager::ShowRewardsEmptyFuel() {
    if (emptyFuelOpen_) OfferVideo(&UIManager::HideEmptyFuel, tilangAds.get());
}

void UIManager::HideEmptyFuel() {
    if (!emptyFuelOpen_) return;
    emptyFuelOpen_ = false;
    BusElementAssistant::SetFuel(BusElementAssistant::Fuel() + BusElementAssistant::GetCapacityByPercentage(kRescueShare));
    GameManager::EndEmptyFuel();
    if (eng::CarController* v = BusElementAssistant::Vehicle()) v->ReleaseHold(kEmptyFuelHold);
    Show(emptyFuelGo.get(), false);
}

}  // namespace game
