/*
 * Checks the save manager's static getters and setters against the store they sit on. A test
 * either writes through a setter or plants a raw value under a literal key through store(), then
 * reads back through the getter, so the key spellings are part of what is pinned. The cases run
 * from an untouched store through persistence and the adding counters to damaged values, where the
 * captured log is checked along with the result.
 */
#include <chrono>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <variant>

#include "core/EasySaveManager.h"
#include "platform/store/SaveStore.h"
#include "support/GameFixture.h"

namespace {

using game::EasySaveManager;
using namespace std::chrono_literals;

class ProgressStore : public test::GameTest {
protected:
    // Raw access to the entries behind the manager. It must be the same store the getters read, or
    // planted values would go unnoticed.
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

// Each value with a default checked in the test above differs from it (quality 2 against 1, fuel
// 12.5 against 100), so a lost write can't pass as a kept one.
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
    // Without the restart the reads below could be answered from memory and would prove nothing
    // about what was persisted.
    RestartStore();
    EXPECT_FALSE(EasySaveManager::Notification());
    EXPECT_EQ(EasySaveManager::PlayerName(), "Budi");
    EXPECT_EQ(EasySaveManager::Quality(), 2);
    EXPECT_FLOAT_EQ(EasySaveManager::Fuel(), 12.5f);
    EXPECT_EQ(EasySaveManager::LastMap(), "Jakarta");
    EXPECT_EQ(EasySaveManager::LastPosition(), eng::Vector3(1, 2, 3));
    // Compared by angle with a small tolerance, since float rounding may leave the components
    // slightly different for the same rotation.
    EXPECT_LT(eng::Quat::Angle(EasySaveManager::LastRotation(), eng::Quat::Euler(0, 90, 0)), 1e-3f);
    EXPECT_EQ(EasySaveManager::Livery(), 4);
    EXPECT_TRUE(EasySaveManager::IsSDD());
}

// The fitted index and its ownership are separate entries. Index 2 is stored at once, yet reads as
// -1 while the unlock entry is absent or false, and shows up without being set again once that
// entry is true.
TEST_F(ProgressStore, FittedStrobeReadsOnlyWhileOwned) {
    EasySaveManager::SetUSED_STROBO(2);
    EXPECT_EQ(EasySaveManager::USED_STROBO(), -1);
    store().Save(EasySaveManager::UnlockKey(EasySaveManager::UNLOCKED_STROBO, 2), false);
    EXPECT_EQ(EasySaveManager::USED_STROBO(), -1);
    // Spelled out instead of built with UnlockKey, so a changed prefix fails here rather than
    // silently orphaning unlocks in existing saves.
    store().Save("strobo-2", true);
    EXPECT_EQ(EasySaveManager::USED_STROBO(), 2);
}

// Despite its name the setter adds to the stored total: 500 and 500 give 1000. Callers pass the
// amount just spent, not a new total.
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
    // Each part goes to its own counter: 30 + 45 = 75 minutes and 45 + 30 = 75 seconds, with
    // nothing moved up. Only the read combines them: 26h + 75min + 75s = 27h 16min 15s.
    EasySaveManager::SetPlayTime(45min + 30s);
    EXPECT_EQ(store().LoadInt("playtimeminute"), 75);
    EXPECT_EQ(store().LoadInt("playtimesecond"), 75);
    EXPECT_EQ(EasySaveManager::PlayTime(), 27h + 16min + 15s);
}

TEST_F(ProgressStore, PlayTimeCountersStopAtTheLargestIntInsteadOfWrapping) {
    store().Save("playtimehour", INT32_MAX - 1);
    store().Save("playtimeminute", INT32_MAX);
    store().Save("playtimesecond", 10);
    // Hours and minutes would both pass the limit and stop there, while seconds still become 10 +
    // 59 = 69, so one full counter doesn't block the others.
    EasySaveManager::SetPlayTime(5h + 59min + 59s);
    EXPECT_EQ(store().LoadInt("playtimehour"), INT32_MAX);
    EXPECT_EQ(store().LoadInt("playtimeminute"), INT32_MAX);
    EXPECT_EQ(store().LoadInt("playtimesecond"), 69);
    // The total is nearly 7.9 trillion seconds, far beyond 32 bits, so the sum has to be made in a
    // wider type.
    EXPECT_EQ(EasySaveManager::PlayTime(),
              std::chrono::hours(INT32_MAX) + std::chrono::minutes(INT32_MAX) + std::chrono::seconds(69));
    // Years of play in one span: every hour kept, up to the counter's limit.
    store().Save("playtimehour", 0);
    // Widened before multiplying, as the product overflows an int. Cutting the hours down to 32
    // bits before limiting them would turn this span into -4.
    EasySaveManager::SetPlayTime(std::chrono::hours(int64_t{INT32_MAX} * 4));
    EXPECT_EQ(store().LoadInt("playtimehour"), INT32_MAX);
}

// Each row: what a damaged or edited save holds under a key, what the game reads.
TEST_F(ProgressStore, StoredNumbersAreReadFiniteAndWithinTheirRange) {
    const float inf = std::numeric_limits<float>::infinity();
    using Stored = std::variant<int32_t, float, std::string>;
    // The rows show two kinds of recovery. A finite number outside its range moves to the nearest
    // bound (quality 7 reads 2, -3 reads 0), while text, NaN or infinity gives the default
    // (quality 1, fuel 100). FuelInTank takes its upper bound from the caller, so 900 reads 65
    // there. A value on the bound itself, such as -1 for rBumper, is valid and logs nothing.
    struct Case {
        const char* key;
        // The alternative held picks the Save overload, and with it the type stored under the key.
        Stored stored;
        // A double holds every int32_t exactly, so int and float getters can share one column and
        // still be compared with equality.
        std::function<double()> read;
        double expected;
        const char* logged;  // nullptr: read as stored, no line
    } cases[] = {
        {"quality", 2, [] { return EasySaveManager::Quality(); }, 2, nullptr},
        {"quality", 7, [] { return EasySaveManager::Quality(); }, 2, "out of range"},
        {"quality", -3, [] { return EasySaveManager::Quality(); }, 0, "out of range"},
        {"quality", std::string("high"), [] { return EasySaveManager::Quality(); }, 1, "unreadable"},
        {"steer", 9, [] { return EasySaveManager::SteerInput(); }, 2, "out of range"},
        {"buslivery", -4, [] { return EasySaveManager::Livery(); }, 0, "out of range"},
        {"velg", -1, [] { return EasySaveManager::Velg(); }, 0, "out of range"},
        {"teloletB", -2, [] { return EasySaveManager::TeloletB(); }, 0, "out of range"},
        {"fBumper", -9, [] { return EasySaveManager::FRONT_BUMPER(); }, -1, "out of range"},
        {"rBumper", -1, [] { return EasySaveManager::REAR_BUMPER(); }, -1, nullptr},
        {"passenger", -1, [] { return EasySaveManager::Passenger(); }, 0, "out of range"},
        {"income", INT32_MIN, [] { return EasySaveManager::Income(); }, 0, "out of range"},
        {"income", INT32_MAX, [] { return EasySaveManager::Income(); }, INT32_MAX, nullptr},
        {"distance", std::nanf(""), [] { return EasySaveManager::Distance(); }, 0, "holds no number"},
        {"distance", inf, [] { return EasySaveManager::Distance(); }, 0, "not a finite"},
        {"distance", -3.5f, [] { return EasySaveManager::Distance(); }, 0, "out of range"},
        {"lastfuel", std::nanf(""), [] { return EasySaveManager::Fuel(); }, 100, "holds no number"},
        {"lastfuel", -inf, [] { return EasySaveManager::Fuel(); }, 100, "not a finite"},
        {"lastfuel", -0.5f, [] { return EasySaveManager::Fuel(); }, 0, "out of range"},
        {"lastfuel", 900.0f, [] { return EasySaveManager::FuelInTank(65.0f); }, 65, "out of range"},
        {"lastfuel", 30.0f, [] { return EasySaveManager::FuelInTank(65.0f); }, 30, nullptr},
        {"playtimesecond", -60, [] { return double(EasySaveManager::PlayTime().count()); }, 0, "out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.expected));
        // NaN and infinities the game never saves itself: only an edited file holds them.
        if (const float* f = std::get_if<float>(&c.stored); f && !std::isfinite(*f))
            EditStoredRow(c.key, "float", std::isnan(*f) ? "NULL" : (*f > 0 ? "9e999" : "-9e999"));
        else
            std::visit([&](const auto& v) { store().Save(c.key, v); }, c.stored);
        // Cleared after planting and before reading, so the checks below see only what the read
        // logged.
        log.Clear();
        EXPECT_EQ(c.read(), c.expected);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
            EXPECT_TRUE(log.Contains(std::string("\"") + c.key + "\"")) << "the line names the key";
        } else {
            EXPECT_TRUE(log.lines().empty());
        }
        // Several rows share a key, so each removes its entry before the next plants another,
        // possibly of a different type.
        store().Delete(c.key);
    }
}

// One bad component discards the whole value: (1, NaN, 3) reads as the zero vector, not as (1, 0,
// 3).
TEST_F(ProgressStore, StoredPlacesThatAreNotFiniteReadAsTheDefault) {
    const float nan = std::nanf("");
    store().Save("lastposition", eng::Vector3(1.0f, nan, 3.0f));
    store().Save("lastrotation", eng::Quaternion(nan, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(EasySaveManager::LastPosition(), eng::Vector3(0.0f));
    EXPECT_EQ(EasySaveManager::LastRotation(), eng::Quaternion(1, 0, 0, 0));
    EXPECT_TRUE(log.Contains("\"lastposition\""));
    EXPECT_TRUE(log.Contains("\"lastrotation\""));
    // All four components are finite here, so a finiteness check alone would let it through, but a
    // zero quaternion can't be normalised into a rotation.
    store().Save("lastrotation", eng::Quaternion(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(EasySaveManager::LastRotation(), eng::Quaternion(1, 0, 0, 0)) << "a rotation of no length";
}

// The seconds entry decides whether any play time is read: five stored hours count for nothing
// without it. Code that writes the counters must therefore store seconds even when they are zero.
TEST_F(ProgressStore, PlayTimeIsZeroWithoutTheSecondsCounter) {
    store().Save("playtimehour", 5);
    EXPECT_EQ(EasySaveManager::PlayTime(), 0s);
}

TEST_F(ProgressStore, UnlockKeysAreThePrefixAndTheDecimalIndex) {
    // The prefix ends in a hyphen and the index brings its own minus sign, hence two in a row.
    EXPECT_EQ(EasySaveManager::UnlockKey(EasySaveManager::UNLOCKED_VELG, -1), "velg--1");
    // A negative index needs no special case: its key is simply not stored, which reads as locked.
    EXPECT_FALSE(EasySaveManager::IsVelgUnlocked(-1));
    store().Save("livery-3", true);
    store().Save("klakson-10", true);
    EXPECT_TRUE(EasySaveManager::IsLiveryUnlocked(3));
    // Keys must match whole: livery 3 doesn't unlock 30, and klakson 10 below doesn't unlock 1.
    EXPECT_FALSE(EasySaveManager::IsLiveryUnlocked(30));
    EXPECT_TRUE(EasySaveManager::IsKlaksonUnlocked(10));
    EXPECT_FALSE(EasySaveManager::IsKlaksonUnlocked(1));
}

}  // namespace
