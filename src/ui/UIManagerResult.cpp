// The trip result dialog of the driving screen: what the trip earned, item by
// item, recorded in the lifetime statistics and achievements when it opens,
// and paid into the balance when the player continues.
//
// Sums: every figure is a 32-bit int, as the store keeps them, but a trip
// resumed from a damaged save can bring counts near the largest int, and
// the lifetime totals grow for a whole career. Each sum is taken in 64 bits
// and stops at the largest int (saturate::), so nothing wraps negative; the
// balance itself stops at MoneyManager::MAX_MONEY.
#include <string>

#include "ads/ApiAds.h"
#include "core/BusElementAssistant.h"
#include "core/EasySaveManager.h"
#include "core/GameManager.h"
#include "core/MoneyManager.h"
#include "online/GPGSIds.h"
#include "online/GooglePlayGameServices.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StoreFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/RateManager.h"
#include "ui/UIManager.h"
#include "util/NumberFormat.h"
#include "util/Saturate.h"

namespace game {

namespace {

void Show(const eng::Ref<eng::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void SetClickable(const eng::Ref<eng::Button>& button, bool on) {
    if (button) button->interactable = on;
}

}  // namespace

void UIManager::SubscribeDialogs() {
    GameManager::OnTripEnd.Add(this, &UIManager::ShowResult);
    GameManager::OnTilangStart.Add(this, &UIManager::ShowTilang);
    GameManager::OnEmptyFuelStart.Add(this, &UIManager::ShowEmptyFuel);
    GameManager::OnTollPaymentStart.Add(this, &UIManager::ShowTollPayment);
}

void UIManager::UnsubscribeDialogs() {
    GameManager::OnTripEnd.Remove(this, &UIManager::ShowResult);
    GameManager::OnTilangStart.Remove(this, &UIManager::ShowTilang);
    GameManager::OnEmptyFuelStart.Remove(this, &UIManager::ShowEmptyFuel);
    GameManager::OnTollPaymentStart.Remove(this, &UIManager::ShowTollPayment);
}

void UIManager::ShowResult() {
    // One trip is counted once: a second trip end before the player continued adds nothing.
    if (resultOpen_) {
        eng::Log("trip result: already open; the trip is counted once");
        return;
    }
    RateManager::Check();
    SetClickable(resultIklan, true);
    resultDoubled_ = false;

    const float distance = BusElementAssistant::TotalDistance();
    const int32_t distanceBonus = BusElementAssistant::DistanceBonus();
    Show(distanceResult, NumberFormat::N2(distance));
    Show(distanceBonusResult, NumberFormat::N0(static_cast<int64_t>(distanceBonus)));
    const int32_t km = saturate::Truncate(distance);
    for (const char* id : {GPGSIds::achievement_beginner_bus_driver, GPGSIds::achievement_serious_bus_driver,
                           GPGSIds::achievement_experienced_bus_driver})
        GooglePlayGameServices::IncrementAchievement(id, km);
    EasySaveManager::SetDistance(EasySaveManager::Distance() + distance);

    const int32_t passengers = BusElementAssistant::TotalPassenger();
    const int32_t passengerBonus = BusElementAssistant::PassengerBonus();
    Show(passengerResult, std::to_string(passengers));
    Show(passengerBonusResult, NumberFormat::N0(static_cast<int64_t>(passengerBonus)));
    for (const char* id : {GPGSIds::achievement_newbie_driver, GPGSIds::achievement_senior_driver,
                           GPGSIds::achievement_elite_driver})
        GooglePlayGameServices::IncrementAchievement(id, passengers);
    EasySaveManager::SetPassenger(saturate::Add(EasySaveManager::Passenger(), passengers));

    const int32_t telolet = BusElementAssistant::TeloletCount();
    const int32_t teloletBonus = BusElementAssistant::TeloletBonus();
    Show(teloletResult, std::to_string(telolet));
    Show(teloletBonusResult, std::to_string(teloletBonus));
    eng::StoreFile::Default().save().Save(EasySaveManager::LAST_TELOLET, 0);

    const int32_t subtotal =
        saturate::ToInt32(static_cast<int64_t>(passengerBonus) + distanceBonus + static_cast<int64_t>(teloletBonus));
    Show(subTotalLabel, std::to_string(subtotal));
    const int32_t fine = 0;  // the police fine their tickets on the spot, not at the terminal
    Show(dendaResult, NumberFormat::N0(static_cast<int64_t>(fine)));
    total = saturate::ToInt32(static_cast<int64_t>(subtotal) - fine);
    Show(totalLabel, NumberFormat::N0(static_cast<int64_t>(total)));
    EasySaveManager::SetIncome(saturate::Add(EasySaveManager::Income(), total));
    GooglePlayGameServices::ReportLifetimeTotals();

    Show(passengerLabel, "0");
    Show(passengerLabel2, "0");
    resultOpen_ = true;
    if (resultGO) resultGO->SetActive(true);
}

void UIManager::DoubleResult() {
    SetClickable(resultIklan, false);
    if (!resultOpen_ || resultDoubled_) return;
    resultDoubled_ = true;
    total = saturate::Multiply(total, 2);
    Show(totalLabel, NumberFormat::N0(static_cast<int64_t>(total)));
}

void UIManager::ShowRewardsResult() {
    if (!resultOpen_ || resultDoubled_) return;
    OfferVideo(&UIManager::DoubleResult, nullptr);
}

void UIManager::CloseResult() {
    if (!resultOpen_) return;  // continue pressed twice: paid once
    resultOpen_ = false;
    MoneyManager::GetMoney(total);
    OnContinue.Invoke();
    if (resultGO) resultGO->SetActive(false);
    // The cheers are paid: the next trip counts its own.
    if (BusElementAssistant* bus = BusElementAssistant::_Instance.get()) bus->teloletCount = 0;
    GameManager::StartTrip();
}

void UIManager::OfferVideo(void (UIManager::*reward)(), eng::GameObject* offer) {
    if (!ApiAds::IsRewardReady()) {
        ApiAds::ShowToast(kRewardNotReady);
        return;
    }
    if (offer) offer->SetActive(true);
    eng::Ref<UIManager> self(*this);
    ApiAds::ShowRewardVideo([self, reward](bool isReward) {
        if (!self) return;
        if (isReward)
            (self.get()->*reward)();
        else
            ApiAds::ShowToast(kRewardNotComplete);
    });
}

}  // namespace game
