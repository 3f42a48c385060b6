#include <chrono>

#include "core/EasySaveManager.h"
#include "platform/store/SaveStore.h"
#include "support/GameFixture.h"

namespace {

using game::EasySaveManager;
using namespace std::chrono_literals;

class ProgressStore : public test::GameTest {
protected:
    eng::SaveStore& store() { return eng::StoreFile::Default().save(); }
};

TEST_F(ProgressStore, FreshInstallReadsEveryDefault) {
    EXPECT_TRUE(EasySaveManager::Notification());
    EXPECT_TRUE(EasySaveManager::ReverseControl());
    EXPECT_FALSE(EasySaveManager::Spion());
    EXPECT_FALSE(EasySaveManager::Mute());
    EXPECT_FALSE(EasySaveManager::IsSDD());
    EXPECT_EQ(EasySaveManager::Quality(), 1);
    EXPECT_EQ(EasySaveManager::TeloletA(), 0);
    EXPECT_EQ(EasySaveManager::TeloletB(), 1);
    EXPECT_EQ(EasySaveManager::USED_STROBO(), -1);
    EXPECT_EQ(EasySaveManager::FRONT_BUMPER(), -1);
    EXPECT_EQ(EasySaveManager::REAR_BUMPER(), -1);
    EXPECT_FLOAT_EQ(EasySaveManager::Fuel(), 100.0f);
    EXPECT_EQ(EasySaveManager::LastMap(), "Bandung");
    EXPECT_EQ(EasySaveManager::PlayerName(), "- Driver Name -");
    EXPECT_EQ(EasySaveManager::PlayTime(), 0s);
    EXPECT_EQ(EasySaveManager::Start_Location(), "");
    EXPECT_EQ(EasySaveManager::LastPosition(), eng::Vector3(0.0f));
    EXPECT_EQ(EasySaveManager::LastRotation(), eng::Quaternion(1, 0, 0, 0));
}

TEST_F(ProgressStore, EveryWriteSurvivesARestart) {
    EasySaveManager::SetNotification(false);
    EasySaveManager::SetPlayerName("Budi");
    EasySaveManager::SetQuality(2);
    EasySaveManager::SetFuel(12.5f);
    EasySaveManager::SetLastMap("Jakarta");
    EasySaveManager::SetLastPosition({1, 2, 3});
    EasySaveManager::SetLastRotation(eng::Quat::Euler(0, 90, 0));
    EasySaveManager::SetLivery(4);
    EasySaveManager::SetIsSDD(true);
    RestartStore();
    EXPECT_FALSE(EasySaveManager::Notification());
    EXPECT_EQ(EasySaveManager::PlayerName(), "Budi");
    EXPECT_EQ(EasySaveManager::Quality(), 2);
    EXPECT_FLOAT_EQ(EasySaveManager::Fuel(), 12.5f);
    EXPECT_EQ(EasySaveManager::LastMap(), "Jakarta");
    EXPECT_EQ(EasySaveManager::LastPosition(), eng::Vector3(1, 2, 3));
    EXPECT_LT(eng::Quat::Angle(EasySaveManager::LastRotation(), eng::Quat::Euler(0, 90, 0)), 1e-3f);
    EXPECT_EQ(EasySaveManager::Livery(), 4);
    EXPECT_TRUE(EasySaveManager::IsSDD());
}

TEST_F(ProgressStore, FittedStrobeReadsOnlyWhileOwned) {
    EasySaveManager::SetUSED_STROBO(2);
    EXPECT_EQ(EasySaveManager::USED_STROBO(), -1);
    store().Save(EasySaveManager::UnlockKey(EasySaveManager::UNLOCKED_STROBO, 2), false);
    EXPECT_EQ(EasySaveManager::USED_STROBO(), -1);
    store().Save("strobo-2", true);
    EXPECT_EQ(EasySaveManager::USED_STROBO(), 2);
}

TEST_F(ProgressStore, MoneySpentAdds) {
    EasySaveManager::SetMoneySpent(500);
    EasySaveManager::SetMoneySpent(500);
    EXPECT_EQ(EasySaveManager::MoneySpent(), 1000);
}

TEST_F(ProgressStore, PlayTimeCountersAddWithoutCarryingAndKeepWholeDays) {
    EasySaveManager::SetPlayTime(24h + 2h + 30min + 45s);
    EXPECT_EQ(store().LoadInt("playtimehour"), 26) << "a whole day counts as 24 hours";
    EXPECT_EQ(store().LoadInt("playtimeminute"), 30);
    EXPECT_EQ(store().LoadInt("playtimesecond"), 45);
    EasySaveManager::SetPlayTime(45min + 30s);
    EXPECT_EQ(store().LoadInt("playtimeminute"), 75);
    EXPECT_EQ(store().LoadInt("playtimesecond"), 75);
    EXPECT_EQ(EasySaveManager::PlayTime(), 27h + 16min + 15s);
}

TEST_F(ProgressStore, PlayTimeIsZeroWithoutTheSecondsCounter) {
    store().Save("playtimehour", 5);
    EXPECT_EQ(EasySaveManager::PlayTime(), 0s);
}

TEST_F(ProgressStore, UnlockKeysAreThePrefixAndTheDecimalIndex) {
    EXPECT_EQ(EasySaveManager::UnlockKey(EasySaveManager::UNLOCKED_VELG, -1), "velg--1");
    EXPECT_FALSE(EasySaveManager::IsVelgUnlocked(-1));
    store().Save("livery-3", true);
    store().Save("klakson-10", true);
    EXPECT_TRUE(EasySaveManager::IsLiveryUnlocked(3));
    EXPECT_FALSE(EasySaveManager::IsLiveryUnlocked(30));
    EXPECT_TRUE(EasySaveManager::IsKlaksonUnlocked(10));
    EXPECT_FALSE(EasySaveManager::IsKlaksonUnlocked(1));
}

}  // namespace
