/*
 * Keeps the player's progress as keyed entries in the save area of the default store file, holding
 * no copy of any value in memory. Flags and text are read straight from the store with a default,
 * while numbers pass through StoredNumber with a default and an allowed range. The plain setters
 * write what they are given, so limits belong to the read side. Two setters add instead of
 * replacing: SetMoneySpent and SetPlayTime read the stored amount first, so calling either twice
 * with one amount counts it twice.
 */
#include "core/EasySaveManager.h"

#include <algorithm>
#include <cfloat>
#include <climits>

#include "core/StoredNumber.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StoreFile.h"

namespace game {

// Looked up on each call rather than kept in a static, so no store reference outlives the function
// that uses it.
static eng::SaveStore& Store() { return eng::StoreFile::Default().save(); }

bool EasySaveManager::Notification() { return Store().LoadBool(NOTIFICATION, true); }
void EasySaveManager::SetNotification(bool v) { Store().Save(NOTIFICATION, v); }
bool EasySaveManager::ReverseControl() { return Store().LoadBool(REVERSE_CONTROL, true); }
void EasySaveManager::SetReverseControl(bool v) { Store().Save(REVERSE_CONTROL, v); }
std::string EasySaveManager::PlayerName() { return Store().LoadString(PLAYER_NAME, "- Driver Name -"); }
void EasySaveManager::SetPlayerName(const std::string& v) { Store().Save(PLAYER_NAME, v); }
bool EasySaveManager::Spion() { return Store().LoadBool(SPION, false); }
void EasySaveManager::SetSpion(bool v) { Store().Save(SPION, v); }
// Negative payments lower the total, so any int is a total.
int32_t EasySaveManager::MoneySpent() { return StoredNumber::LoadInt(MONEYSPENT, 0, INT32_MIN, INT32_MAX); }
void EasySaveManager::SetMoneySpent(int32_t v) {
    // Widened so a long career cannot wrap the total into a negative number.
    int64_t total = static_cast<int64_t>(MoneySpent()) + v;
    // Clamping has to come before the narrowing cast, which could not hold the wider sum. A stored
    // 2,147,483,000 plus 1,000 makes 2,147,484,000 and is saved as 2,147,483,647.
    Store().Save(MONEYSPENT, static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX)));
}
// Knows no tank size, so the upper limit is just the largest finite float. FuelInTank reads the
// same entry with the tank as its limit.
float EasySaveManager::Fuel() { return StoredNumber::LoadFloat(LAST_FUEL, kDefaultFuel, 0.0f, FLT_MAX); }
float EasySaveManager::FuelInTank(float tank) {
    // An infinite tank is cut to the largest finite float, which keeps the range passed below
    // finite.
    const float size = tank > 0.0f ? std::min(tank, FLT_MAX) : 0.0f;  // a NaN or negative tank holds nothing
    // The default is cut to the tank so that it lies inside the range it is passed with. With
    // nothing stored, a 60 litre tank starts with 60 and a 300 litre tank with 100; a tank of size
    // 0 leaves 0..0.
    return StoredNumber::LoadFloat(LAST_FUEL, std::min(kDefaultFuel, size), 0.0f, size);
}
void EasySaveManager::SetFuel(float v) { Store().Save(LAST_FUEL, v); }
std::string EasySaveManager::Start_Location() { return Store().LoadString(START_SESSION, ""); }
void EasySaveManager::SetStart_Location(const std::string& v) { Store().Save(START_SESSION, v); }
bool EasySaveManager::Mute() { return Store().LoadBool(MUTE, false); }
void EasySaveManager::SetMute(bool v) { Store().Save(MUTE, v); }
int32_t EasySaveManager::Quality() { return StoredNumber::LoadInt(QUALITY, kQualityMedium, kQualityLow, kQualityHigh); }
void EasySaveManager::SetQuality(int32_t v) { Store().Save(QUALITY, v); }

std::chrono::seconds EasySaveManager::PlayTime() {
    // The seconds entry stands for all three counters: SetPlayTime writes it last, and writes it
    // even when it adds 0, so after one completed call all three exist.
    if (!Store().Exists(PLAYTIMESECOND)) return std::chrono::seconds(0);
    const auto counter = [](const char* key) { return StoredNumber::LoadInt(key, 0, 0, INT32_MAX); };
    // The counters are never carried into one another, so minutes and seconds may pass 59. Two
    // sessions of 1 h 50 min are stored as 2 hours and 100 minutes, and the sum still gives 3 h 40
    // min.
    return std::chrono::hours(counter(PLAYTIMEHOUR)) + std::chrono::minutes(counter(PLAYTIMEMINUTE)) +
           std::chrono::seconds(counter(PLAYTIMESECOND));
}

// Adds to a counter, stopping at the largest int rather than wrapping negative.
static void AddToCounter(const char* key, int64_t add) {
    // Expects `add` to be zero or more, which SetPlayTime ensures by returning early on negative
    // durations; the line below limits only the top. The sum is 64-bit so that it can pass the int
    // limit before being cut.
    const int64_t sum = static_cast<int64_t>(StoredNumber::LoadInt(key, 0, 0, INT32_MAX)) + add;
    Store().Save(key, static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX)));
}

void EasySaveManager::SetPlayTime(std::chrono::seconds d) {
    if (d.count() < 0) return;  // a clock set back must not take play time away
    using std::chrono::duration_cast;
    // Whole days count as 24 hours each: the hour counter keeps every hour played.
    const auto hours = duration_cast<std::chrono::hours>(d);
    // Each step takes only what the larger units left over. 90,061 seconds split into 25 hours, 1
    // minute and 1 second.
    const auto minutes = duration_cast<std::chrono::minutes>(d - hours);
    const auto seconds = d - hours - minutes;
    AddToCounter(PLAYTIMEHOUR, hours.count());
    AddToCounter(PLAYTIMEMINUTE, minutes.count());
    // Stays last, because PlayTime takes this entry as the sign that play time was recorded.
    AddToCounter(PLAYTIMESECOND, seconds.count());
}

int32_t EasySaveManager::Passenger() { return StoredNumber::LoadInt(PASSENGER, 0, 0, INT32_MAX); }
void EasySaveManager::SetPassenger(int32_t v) { Store().Save(PASSENGER, v); }
float EasySaveManager::Distance() { return StoredNumber::LoadFloat(DISTANCE, 0.0f, 0.0f, FLT_MAX); }
void EasySaveManager::SetDistance(float v) { Store().Save(DISTANCE, v); }
int32_t EasySaveManager::Income() { return StoredNumber::LoadInt(INCOME, 0, 0, INT32_MAX); }
void EasySaveManager::SetIncome(int32_t v) { Store().Save(INCOME, v); }
std::string EasySaveManager::LastMap() { return Store().LoadString(LAST_MAP, "Bandung"); }
void EasySaveManager::SetLastMap(const std::string& v) { Store().Save(LAST_MAP, v); }
// With nothing stored this is the origin, which a caller cannot tell from a position really saved
// there.
eng::Vector3 EasySaveManager::LastPosition() { return StoredNumber::LoadVector3(LAST_POS, eng::Vector3(0.0f)); }
void EasySaveManager::SetLastPosition(const eng::Vector3& v) { Store().Save(LAST_POS, v); }
eng::Quaternion EasySaveManager::LastRotation() {
    return StoredNumber::LoadQuaternion(LAST_ROT, eng::Quaternion(1, 0, 0, 0));
}
void EasySaveManager::SetLastRotation(const eng::Quaternion& v) { Store().Save(LAST_ROT, v); }
// The range only rules out negative indexes. How many liveries exist is not known here, so the
// caller has to compare the index with its own list; the same goes for the velg, klakson and
// telolet reads below.
int32_t EasySaveManager::Livery() { return StoredNumber::LoadInt(LIVERY, 0, 0, INT32_MAX); }
void EasySaveManager::SetLivery(int32_t v) { Store().Save(LIVERY, v); }
int32_t EasySaveManager::Velg() { return StoredNumber::LoadInt(VELG, 0, 0, INT32_MAX); }
void EasySaveManager::SetVelg(int32_t v) { Store().Save(VELG, v); }
int32_t EasySaveManager::Klakson() { return StoredNumber::LoadInt(KLAKSON, 0, 0, INT32_MAX); }
void EasySaveManager::SetKlakson(int32_t v) { Store().Save(KLAKSON, v); }
int32_t EasySaveManager::TeloletA() { return StoredNumber::LoadInt(TELOLET_1, 0, 0, INT32_MAX); }
void EasySaveManager::SetTeloletA(int32_t v) { Store().Save(TELOLET_1, v); }
// Defaults to 1 where TeloletA defaults to 0, so a new save starts with two different choices.
int32_t EasySaveManager::TeloletB() { return StoredNumber::LoadInt(TELOLET_2, 1, 0, INT32_MAX); }
void EasySaveManager::SetTeloletB(int32_t v) { Store().Save(TELOLET_2, v); }

int32_t EasySaveManager::USED_STROBO() {
    eng::SaveStore& s = Store();
    if (!s.Exists(STROBO)) return kNone;
    int32_t index = StoredNumber::LoadInt(STROBO, kNone, kNone, INT32_MAX);
    // Ownership is checked on every read and the stored choice is left as it is, so it counts
    // again once its unlock entry is true. A stored -1 looks up "strobo--1", and with no such
    // entry the result is kNone as well.
    return IsStroboUnlocked(index) ? index : kNone;
}
void EasySaveManager::SetUSED_STROBO(int32_t v) { Store().Save(STROBO, v); }

// The lower limit is kNone, so -1 is a valid stored value meaning no bumper. Unlike USED_STROBO,
// neither bumper read checks that the item is unlocked.
int32_t EasySaveManager::FRONT_BUMPER() { return StoredNumber::LoadInt(BUMPER_FRONT, kNone, kNone, INT32_MAX); }
void EasySaveManager::SetFRONT_BUMPER(int32_t v) { Store().Save(BUMPER_FRONT, v); }
int32_t EasySaveManager::REAR_BUMPER() { return StoredNumber::LoadInt(BUMPER_REAR, kNone, kNone, INT32_MAX); }
void EasySaveManager::SetREAR_BUMPER(int32_t v) { Store().Save(BUMPER_REAR, v); }
bool EasySaveManager::IsSDD() { return Store().LoadBool(SDD, false); }
void EasySaveManager::SetIsSDD(bool v) { Store().Save(SDD, v); }
bool EasySaveManager::SDD_Unlocked() { return Store().LoadBool(SDD_UNLOCKED, false); }
void EasySaveManager::SetSDD_Unlocked(bool v) { Store().Save(SDD_UNLOCKED, v); }
int32_t EasySaveManager::SteerInput() { return StoredNumber::LoadInt(STEER, kSteerButtons, kSteerButtons, kSteerTilt); }
void EasySaveManager::SetSteerInput(int32_t v) { Store().Save(STEER, v); }
bool EasySaveManager::SHD_Upgraded() { return Store().LoadBool(SHD_UPGRADED, false); }
void EasySaveManager::SetSHD_Upgraded(bool v) { Store().Save(SHD_UPGRADED, v); }

// This format is part of the save data: changing it would make items already unlocked read as
// locked.
std::string EasySaveManager::UnlockKey(const char* prefix, int32_t id) { return prefix + std::to_string(id); }

// An id with no entry reads as locked. The class has no setter for unlocks, so code that grants an
// item must save true under the key UnlockKey builds.
bool EasySaveManager::IsLiveryUnlocked(int32_t id) { return Store().LoadBool(UnlockKey(UNLOCKED_LIVERY, id), false); }
bool EasySaveManager::IsVelgUnlocked(int32_t id) { return Store().LoadBool(UnlockKey(UNLOCKED_VELG, id), false); }
bool EasySaveManager::IsKlaksonUnlocked(int32_t id) { return Store().LoadBool(UnlockKey(UNLOCKED_KLAKSON, id), false); }
bool EasySaveManager::IsTeloletUnlocked(int32_t id) { return Store().LoadBool(UnlockKey(UNLOCKED_TELOLET, id), false); }
bool EasySaveManager::IsFBumperUnlocked(int32_t id) {
    return Store().LoadBool(UnlockKey(UNLOCKED_F_BUMPER, id), false);
}
bool EasySaveManager::IsRBumperUnlocked(int32_t id) {
    return Store().LoadBool(UnlockKey(UNLOCKED_R_BUMPER, id), false);
}
bool EasySaveManager::IsStroboUnlocked(int32_t id) { return Store().LoadBool(UnlockKey(UNLOCKED_STROBO, id), false); }

}  // namespace game
