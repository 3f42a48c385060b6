/*
 * Checks the player's balance from its stored value through to the label, popups, sounds and
 * achievement report that follow from it, and lastly the number formatting on its own. The widget
 * pointers are null until Build() has run, so each Money test calls it before touching the screen.
 * SetBalance() then writes the store and switches the screen off and on, which makes it load the
 * value again. Payments and credits mostly go through static calls on MoneyManager, with results
 * read back from the screen object, the store and the fakes. The digit separators are global, so
 * they are handed back to the device locale afterwards.
 */
#include <climits>
#include <memory>

#include "core/EasySaveManager.h"
#include "core/GameManager.h"
#include "core/MoneyManager.h"
#include "device/fakes/FakePermissions.h"
#include "device/fakes/FakeSocialGames.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudioOutput.h"
#include "platform/device/Device.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"
#include "util/NumberFormat.h"

namespace {

using game::MoneyManager;

class Money : public test::GameTest {
protected:
    // The two fakes belong to eng::Device once installed; these raw pointers only observe them.
    fake::Permissions* permissions = nullptr;
    fake::SocialGames* social = nullptr;
    MoneyManager* mm = nullptr;
    eng::GameObject* popup = nullptr;
    eng::GameObject* panel = nullptr;

    Money() {
        auto p = std::make_unique<fake::Permissions>();
        // The pointer is taken before the move, since p is empty once Install has received it.
        permissions = p.get();
        eng::Device::Install(std::move(p));
        auto s = std::make_unique<fake::SocialGames>();
        social = s.get();
        eng::Device::Install(std::move(s));
        // Fixed separators make label texts such as "10.000" independent of the machine running
        // the tests.
        game::NumberFormat::SetSeparators('.', ',');
    }
    ~Money() override { game::NumberFormat::UseDeviceLocale(); }

    // The money screen of a scene, built inactive like a scene builder would.
    void Build() {
        // Created inactive so that the label, panel and popups are all wired before the component
        // is first enabled.
        auto& go = eng::GameObject::Create("Money", nullptr, false);
        mm = &go.AddComponent<MoneyManager>();
        mm->moneyLabel = eng::GameObject::Create("Label").AddComponent<eng::Text>();
        panel = &eng::GameObject::Create("MoneyPanel", nullptr, false);
        mm->moneyGO = panel;
        popup = &eng::GameObject::Create("NotEnough", nullptr, false);
        mm->notEnoughMoneyGO = popup;
        mm->notEnoughLabel = eng::GameObject::Create("Message", &popup->transform()).AddComponent<eng::Text>();
        for (auto& b : mm->IAPButton) b = eng::GameObject::Create("Pack", &popup->transform()).AddComponent<eng::Button>();
        mm->permissionPopup = &eng::GameObject::Create("Permission", nullptr, false);
        mm->reminderPopup = &eng::GameObject::Create("Reminder", nullptr, false);
        // Activation comes last because it loads the balance, writes the label and may open the
        // permission popup, all of which need the fields set above.
        go.SetActive(true);
    }
    void SetBalance(int32_t v) {
        eng::StoreFile::Default().save().Save(MoneyManager::MONEY_KEY, v);
        // A store write alone does not reach mm->money; the balance is read when the screen is
        // enabled, so it is toggled.
        mm->gameObject().SetActive(false);
        mm->gameObject().SetActive(true);
    }
    std::vector<bool> PacksShown() const {
        std::vector<bool> shown;
        // activeSelf reads each button's own flag, so the answer does not depend on whether the
        // surrounding popup is open.
        for (auto& b : mm->IAPButton) shown.push_back(b->gameObject().activeSelf());
        return shown;
    }
    int Played(const char* name) { return eng::Audio::Sink()->Count(name); }
};

TEST_F(Money, FreshInstallStartsWithTenThousandStoredAtOnce) {
    EXPECT_FALSE(eng::StoreFile::Default().save().Exists("Money"));
    Build();
    EXPECT_EQ(mm->money, 10000);
    EXPECT_TRUE(eng::StoreFile::Default().save().Exists("Money"));
    EXPECT_EQ(mm->moneyLabel->text, "10.000");
    EXPECT_TRUE(mm->permissionPopup->activeSelf()) << "storage permission not granted yet";
}

// The pack is chosen by the gap, not the price: 1500 - 1200 = 300 shows the first button, while
// 2000100 - 100 = 2000000 shows the third.
TEST_F(Money, ShortPaymentIsRefusedWithTheGapAndTheSmallestPackThatCoversIt) {
    Build();
    struct Case {
        int32_t balance, price;
        std::vector<bool> packs;
    } cases[] = {
        {1200, 1500, {true, false, false, false}},
        {0, 500000, {false, true, false, false}},    // exactly a pack: the next one up
        {100, 2000100, {false, false, true, false}},
        {0, 5000000, {false, false, false, false}},  // no pack is big enough
    };
    for (const Case& c : cases) {
        SetBalance(c.balance);
        // Hidden again for each row, so an open popup proves that this refusal opened it and not
        // the one before.
        popup->SetActive(false);
        EXPECT_FALSE(MoneyManager::UseMoney(c.price));
        EXPECT_TRUE(popup->activeSelf());
        EXPECT_EQ(mm->notEnoughLabel->text,
                  "UANG ANDA KURANG <color=red>" + std::to_string(c.price - c.balance) + "</color>");
        EXPECT_EQ(PacksShown(), c.packs) << c.price - c.balance;
        EXPECT_EQ(mm->money, c.balance);
        EXPECT_EQ(MoneyManager::Money(), c.balance);
    }
    EXPECT_EQ(Played("Use_Money"), 0);
}

// UseMoney(1500) with 50 in hand writes a gap of 1450. EnoughMoney(100) opens the popup again but
// does not write its own gap of 50, so the old text stays.
TEST_F(Money, EnoughMoneyShowsThePopupButLeavesItsMessage) {
    Build();
    SetBalance(50);
    MoneyManager::UseMoney(1500);
    popup->SetActive(false);
    EXPECT_FALSE(MoneyManager::EnoughMoney(100));
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(mm->notEnoughLabel->text, "UANG ANDA KURANG <color=red>1450</color>");
    // A balance equal to the price is enough.
    EXPECT_TRUE(MoneyManager::EnoughMoney(50));
}

TEST_F(Money, BalanceStaysWithinItsBoundsAndIsSavedEachTime) {
    Build();
    SetBalance(999999000);
    // 999999000 + 5000 would be 1000004000, so the credit stops at the cap of 999999999.
    MoneyManager::GetMoney(5000);
    EXPECT_EQ(mm->money, MoneyManager::MAX_MONEY);
    EXPECT_EQ(mm->moneyLabel->text, "999.999.999");
    // Restarting the store before the read means the capped balance must already have been saved.
    RestartStore();
    EXPECT_EQ(MoneyManager::Money(), MoneyManager::MAX_MONEY);
    EXPECT_TRUE(MoneyManager::UseMoney(-10));  // a negative payment credits, still capped
    EXPECT_EQ(mm->money, MoneyManager::MAX_MONEY);
    SetBalance(100);
    // The argument is the pack's index: the third pack adds 2500000 to the 100 already there.
    mm->BuyMoney(2);
    EXPECT_EQ(MoneyManager::Money(), 2500100);
    EXPECT_EQ(Played("Get_Money"), 2);
}

// The limit is exclusive and counts the running total: 300000 + 200000 makes exactly 500000 and
// reports nothing, and one more unit unlocks the achievement.
TEST_F(Money, BigSpenderIsUnlockedOnlyPastHalfAMillion) {
    social->SetSignedIn(true);
    Build();
    SetBalance(2000000);
    EXPECT_TRUE(MoneyManager::UseMoney(300000));
    EXPECT_TRUE(MoneyManager::UseMoney(200000));
    EXPECT_EQ(game::EasySaveManager::MoneySpent(), 500000);
    EXPECT_TRUE(social->reports.empty());
    EXPECT_TRUE(MoneyManager::UseMoney(1));
    ASSERT_EQ(social->reports.size(), 1u);
    EXPECT_EQ(social->reports[0].kind, "unlock");
    EXPECT_EQ(social->reports[0].id, "achievement_big_spender");
    // A payment of zero succeeds and still plays the sound, which makes it the fourth after
    // 300000, 200000 and 1.
    EXPECT_TRUE(MoneyManager::UseMoney(0));
    EXPECT_EQ(Played("Use_Money"), 4);
}

// Two kinds of damage end differently: a number outside the range is clamped to the nearest bound,
// while a value of the wrong type falls back to the starting 10000.
TEST_F(Money, DamagedStoredBalanceIsClampedAndLogged) {
    eng::StoreFile::Default().save().Save("Money", -500);
    Build();
    EXPECT_EQ(mm->money, 0);
    EXPECT_EQ(MoneyManager::Money(), 0);
    EXPECT_TRUE(log.Contains("out of range"));
    eng::StoreFile::Default().save().Save("Money", std::string("lots"));
    mm->gameObject().SetActive(false);
    mm->gameObject().SetActive(true);
    EXPECT_EQ(mm->money, 10000);
    EXPECT_TRUE(log.Contains("unreadable"));
}

TEST_F(Money, EveryStoredBalanceIsReadWithinItsRange) {
    struct Case {
        int32_t stored, expected;
        bool logged;
    } cases[] = {
        {0, 0, false},
        {999999999, 999999999, false},
        {1000000000, 999999999, true},
        {INT32_MAX, 999999999, true},  // what the store gives for a value past 32 bits
        {-1, 0, true},
        {INT32_MIN, 0, true},
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Cleared per row, otherwise a warning from an earlier row would satisfy or spoil the
        // check below.
        log.Clear();
        SetBalance(c.stored);
        EXPECT_EQ(mm->money, c.expected);
        EXPECT_EQ(MoneyManager::Money(), c.expected) << "the mended balance is saved at once";
        EXPECT_EQ(log.Contains("\"Money\""), c.logged);
    }
}

TEST_F(Money, BalancePanelOpensAndClosesAroundTransactions) {
    Build();
    game::GameManager::StartTransaction();
    EXPECT_TRUE(panel->activeSelf());
    game::GameManager::EndTransaction();
    EXPECT_FALSE(panel->activeSelf());
    // Disabling the screen ends its listening, so the panel closed by EndTransaction stays closed
    // at the next start.
    mm->gameObject().SetActive(false);
    game::GameManager::StartTransaction();
    EXPECT_FALSE(panel->activeSelf()) << "a disabled money screen hears nothing";
}

TEST_F(Money, PermissionRefusedForGoodShowsTheReminder) {
    Build();
    mm->Permission();
    ASSERT_EQ(permissions->requests.size(), 1u);
    EXPECT_EQ(permissions->requests[0].first, "android.permission.WRITE_EXTERNAL_STORAGE");
    permissions->Answer("android.permission.WRITE_EXTERNAL_STORAGE", eng::PermissionResult::DeniedForGood);
    EXPECT_TRUE(mm->reminderPopup->activeSelf());
    permissions->granted.insert("android.permission.WRITE_EXTERNAL_STORAGE");
    mm->Permission();
    // With the permission granted, asking again sends no request; the empty list also shows that
    // the answered one was taken off it.
    EXPECT_TRUE(permissions->requests.empty());
}

// Groups are counted from the right and the minus sign is not a digit, so -1234567 becomes
// -1,234,567. N2 keeps two decimals even for a whole value.
TEST(NumberFormatTest, GroupsDigitsWithTheLocaleMarks) {
    game::NumberFormat::SetSeparators(',', '.');
    EXPECT_EQ(game::NumberFormat::N0(int64_t{0}), "0");
    EXPECT_EQ(game::NumberFormat::N0(int64_t{999}), "999");
    EXPECT_EQ(game::NumberFormat::N0(int64_t{1000}), "1,000");
    EXPECT_EQ(game::NumberFormat::N0(int64_t{-1234567}), "-1,234,567");
    EXPECT_EQ(game::NumberFormat::N2(1234.5), "1,234.50");
    game::NumberFormat::SetSeparators('.', ',');
    EXPECT_EQ(game::NumberFormat::N2(40.0), "40,00");
    EXPECT_EQ(game::NumberFormat::N0(int64_t{10000}), "10.000");
    // Too large for a whole number: shown at the largest, never a wrapped negative.
    EXPECT_EQ(game::NumberFormat::N0(1e300), game::NumberFormat::N0(int64_t{9200000000000000000}));
    EXPECT_EQ(game::NumberFormat::N0(-1e300), game::NumberFormat::N0(int64_t{-9200000000000000000}));
    EXPECT_EQ(game::NumberFormat::N2(1e300).substr(0, 2), "92");
    // There is no fixture here to restore the global separators, so the test does it itself.
    game::NumberFormat::UseDeviceLocale();
}

}  // namespace
