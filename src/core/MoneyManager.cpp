/*
 * Keeps a working copy of the balance in `money` and writes it to the store after each change, so
 * the static Money() can read the store without an instance. Awake registers the instance that the
 * other static calls work through; without one they change nothing, and the two that answer return
 * false. Enabling loads the balance, mends the store if needed and ties the money display to the
 * start and end of transactions.
 */
#include "core/MoneyManager.h"

#include <algorithm>

#include "ads/AndroidPermission.h"
#include "core/EasySaveManager.h"
#include "core/GameManager.h"
#include "core/StoredNumber.h"
#include "online/GPGSIds.h"
#include "platform/audio/Audio.h"
#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StoreFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "util/NumberFormat.h"

namespace game {

static eng::SaveStore& Store() { return eng::StoreFile::Default().save(); }

static int32_t ClampMoney(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, MoneyManager::MAX_MONEY)); }

int32_t MoneyManager::Money() { return LoadBalance(nullptr); }

int32_t MoneyManager::LoadBalance(bool* mended) {
    return StoredNumber::LoadInt(MONEY_KEY, kStartingMoney, 0, MAX_MONEY, mended);
}

void MoneyManager::GetMoney(int32_t value) {
    if (!_Instance) return;
    _Instance->Credit(value);
}

void MoneyManager::BuyMoney(int32_t id) {
    // Ids run from 0 to 3 in the order of `IAPValue`: id 1 credits 1000000, and any other number
    // is ignored.
    if (id < 0 || id >= static_cast<int32_t>(IAPValue.size())) return;
    Credit(IAPValue[static_cast<size_t>(id)]);
}

void MoneyManager::Credit(int64_t amount) {
    // The sum is made in 64 bits and then clamped: 999900000 + 500000 = 1000400000 is stored as
    // 999999999 rather than overflowing later arithmetic.
    money = ClampMoney(money + amount);
    Save();
    eng::Audio::Play("Get_Money");
    RefreshLabels();
}

// Takes the whole price or nothing. False means either a shortage, which opens the panel, or no
// instance, which shows nothing.
bool MoneyManager::UseMoney(int32_t value) {
    MoneyManager* m = _Instance.get();
    if (!m) return false;
    if (m->money < value) {
        // With 10000 in hand and a price of 25000, the label shows 15000 and the packs are chosen
        // for that gap.
        const int64_t shortage = static_cast<int64_t>(value) - m->money;
        if (m->notEnoughMoneyGO) m->notEnoughMoneyGO->SetActive(true);
        if (m->notEnoughLabel)
            m->notEnoughLabel->text = "UANG ANDA KURANG <color=red>" + std::to_string(shortage) + "</color>";
        m->ShowPacksFor(shortage);
        return false;
    }
    m->money = ClampMoney(static_cast<int64_t>(m->money) - value);
    m->Save();
    eng::Audio::Play("Use_Money");
    m->RefreshLabels();
    EasySaveManager::SetMoneySpent(value);
    // The total must go past the limit: exactly 500000 does not unlock it yet.
    if (EasySaveManager::MoneySpent() > kBigSpenderTotal)
        eng::Device::SocialGames().UnlockAchievement(GPGSIds::achievement_big_spender);
    return true;
}

// Only asks: the balance stays as it is, though a shortage still opens the panel.
bool MoneyManager::EnoughMoney(int32_t value) {
    MoneyManager* m = _Instance.get();
    if (!m) return false;
    if (m->money >= value) return true;
    m->NotEnoughMoney();
    return false;
}

void MoneyManager::NotEnoughMoney() {
    if (notEnoughMoneyGO) notEnoughMoneyGO->SetActive(true);
}

void MoneyManager::ShowPacksFor(int64_t shortage) {
    bool shown = false;
    for (size_t i = 0; i < IAPButton.size(); ++i) {
        // Shows the first pack larger than the shortage and hides the rest, which gives the
        // smallest one only because `IAPValue` is in ascending order. A shortage of 700000 skips
        // 500000 and shows 1000000; one of 6000000 shows none.
        const bool show = !shown && shortage < IAPValue[i];
        shown = shown || show;
        if (IAPButton[i]) IAPButton[i]->gameObject().SetActive(show);
    }
}

void MoneyManager::ShowMoney() {
    RefreshLabels();
    if (moneyGO) moneyGO->SetActive(true);
}

void MoneyManager::HideMoney() {
    if (moneyGO) moneyGO->SetActive(false);
}

void MoneyManager::Save() {
    if (!Store().Save(MONEY_KEY, money))
        eng::Log("money " + gameObject().name + ": the balance " + std::to_string(money) +
                 " could not be saved (see the store's line above); it is kept on screen and saved at the next change");
}

void MoneyManager::RefreshLabels() {
    const std::string text = NumberFormat::N0(static_cast<int64_t>(money));
    if (moneyLabel) moneyLabel->text = text;
    if (moneyLabel2) moneyLabel2->text = text;
}

void MoneyManager::Permission() {
    eng::Permissions& p = eng::Device::Permissions();
    if (p.IsGranted(AndroidPermission::WRITE_STORAGE)) return;
    eng::Ref<MoneyManager> self(this);
    p.Request(AndroidPermission::WRITE_STORAGE, [self](eng::PermissionResult r) {
        // The answer can come after this component is gone, hence the test of `self`. Only a final
        // denial brings the reminder; a plain one passes silently.
        if (r == eng::PermissionResult::DeniedForGood && self) self->ReminderPermission();
    });
}

void MoneyManager::ReminderPermission() {
    if (reminderPopup) reminderPopup->SetActive(true);
}

void MoneyManager::Awake() { _Instance = this; }

void MoneyManager::OnDestroy() {
    // Another manager's Awake may have taken the place already, and its registration must survive
    // this one's end.
    if (_Instance.get() == this) _Instance.reset();
}

void MoneyManager::OnEnable() {
    // A damaged or edited save must not hand the player a negative or impossible balance.
    bool mended = false;
    // Asked separately from `mended`, so a missing key is written too, whatever the loader reports
    // about it.
    const bool stored = Store().Exists(MONEY_KEY);
    money = LoadBalance(&mended);
    if (!stored || mended) Save();  // every later reader finds a usable balance
    if (!eng::Device::Permissions().IsGranted(AndroidPermission::WRITE_STORAGE) && permissionPopup)
        permissionPopup->SetActive(true);
    RefreshLabels();
    GameManager::OnTransactionStart.Add(this, &MoneyManager::ShowMoney);
    GameManager::OnTransactionEnd.Add(this, &MoneyManager::HideMoney);
}

void MoneyManager::OnDisable() {
    GameManager::OnTransactionStart.Remove(this, &MoneyManager::ShowMoney);
    GameManager::OnTransactionEnd.Remove(this, &MoneyManager::HideMoney);
}

}  // namespace game
