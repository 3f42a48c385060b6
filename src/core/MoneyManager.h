#pragma once
// The player's one balance: credited by trips and gifts, spent on fuel,
// tolls, fines and the garage, saved at every change, shown on screen, and
// refused with a message and the pack that covers the gap when short.
#include <array>
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace game {

class MoneyManager : public eng::Component {
public:
    static constexpr int32_t MAX_MONEY = 999999999;
    static constexpr const char* MONEY_KEY = "Money";
    static constexpr std::array<int32_t, 4> IAPValue{500000, 1000000, 2500000, 5000000};
    static constexpr int32_t kStartingMoney = 10000;
    static constexpr int32_t kBigSpenderTotal = 500000;  // lifetime spending past this unlocks the achievement

    int32_t money = 0;
    eng::Ref<eng::Text> moneyLabel, moneyLabel2;
    eng::Ref<eng::GameObject> moneyGO;
    eng::Ref<eng::GameObject> notEnoughMoneyGO;
    eng::Ref<eng::Text> notEnoughLabel;
    std::array<eng::Ref<eng::Button>, 4> IAPButton;
    eng::Ref<eng::GameObject> permissionPopup, reminderPopup;

    static inline eng::Ref<MoneyManager> _Instance;

    // The stored balance (the store, not this scene's copy).
    static int32_t Money();
    static void GetMoney(int32_t value);
    static bool UseMoney(int32_t value);
    static bool EnoughMoney(int32_t value);

    void BuyMoney(int32_t id);
    void NotEnoughMoney();
    void ShowMoney();
    void HideMoney();
    void Permission();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The stored balance within 0..MAX_MONEY; `mended` says whether the store held something else.
    static int32_t LoadBalance(bool* mended);
    void Credit(int64_t amount);
    void Save();
    void RefreshLabels();
    void ShowPacksFor(int64_t shortage);
    void ReminderPermission();
};

}  // namespace game
