#include "core/EasySaveManager.h"

#include <algorithm>
#include <climits>

#include "platform/store/SaveStore.h"
#include "platform/store/StoreFile.h"

namespace game {

using ESM = EasySaveManager;

static eng::SaveStore& Store() { return eng::StoreFile::Default().save(); }

bool ESM::Notification() { return Store().LoadBool(NOTIFICATION, true); }
void ESM::SetNotification(bool v) { Store().Save(NOTIFICATION, v); }
bool ESM::ReverseControl() { return Store().LoadBool(REVERSE_CONTROL, true); }
void ESM::SetReverseControl(bool v) { Store().Save(REVERSE_CONTROL, v); }
std::string ESM::PlayerName() { return Store().LoadString(PLAYER_NAME, "- Driver Name -"); }
void ESM::SetPlayerName(const std::string& v) { Store().Save(PLAYER_NAME, v); }
bool ESM::Spion() { return Store().LoadBool(SPION, false); }
void ESM::SetSpion(bool v) { Store().Save(SPION, v); }
int32_t ESM::MoneySpent() { return Store().LoadInt(MONEYSPENT, 0); }
void ESM::SetMoneySpent(int32_t v) {
    // Widened so a long career cannot wrap the total into a negative number.
    int64_t total = static_cast<int64_t>(MoneySpent()) + v;
    Store().Save(MONEYSPENT, static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX)));
}
float ESM::Fuel() { return Store().LoadFloat(LAST_FUEL, 100.0f); }
void ESM::SetFuel(float v) { Store().Save(LAST_FUEL, v); }
std::string ESM::Start_Location() { return Store().LoadString(START_SESSION, ""); }
void ESM::SetStart_Location(const std::string& v) { Store().Save(START_SESSION, v); }
bool ESM::Mute() { return Store().LoadBool(MUTE, false); }
void ESM::SetMute(bool v) { Store().Save(MUTE, v); }
int32_t ESM::Quality() { return Store().LoadInt(QUALITY, 1); }
void ESM::SetQuality(int32_t v) { Store().Save(QUALITY, v); }

std::chrono::seconds ESM::PlayTime() {
    eng::SaveStore& s = Store();
    if (!s.Exists(PLAYTIMESECOND)) return std::chrono::seconds(0);
    int64_t h = s.LoadInt(PLAYTIMEHOUR, 0), m = s.LoadInt(PLAYTIMEMINUTE, 0), sec = s.LoadInt(PLAYTIMESECOND, 0);
    return std::chrono::seconds(h * 3600 + m * 60 + sec);
}

void ESM::SetPlayTime(std::chrono::seconds d) {
    if (d.count() < 0) return;  // a clock set back must not take play time away
    int64_t total = d.count();
    auto hours = static_cast<int32_t>((total / 3600) % 24);  // whole days are dropped
    auto minutes = static_cast<int32_t>((total / 60) % 60);
    auto seconds = static_cast<int32_t>(total % 60);
    eng::SaveStore& s = Store();
    s.Save(PLAYTIMEHOUR, s.LoadInt(PLAYTIMEHOUR, 0) + hours);
    s.Save(PLAYTIMEMINUTE, s.LoadInt(PLAYTIMEMINUTE, 0) + minutes);
    s.Save(PLAYTIMESECOND, s.LoadInt(PLAYTIMESECOND, 0) + seconds);
}

int32_t ESM::Passenger() { return Store().LoadInt(PASSENGER, 0); }
void ESM::SetPassenger(int32_t v) { Store().Save(PASSENGER, v); }
float ESM::Distance() { return Store().LoadFloat(DISTANCE, 0.0f); }
void ESM::SetDistance(float v) { Store().Save(DISTANCE, v); }
int32_t ESM::Income() { return Store().LoadInt(INCOME, 0); }
void ESM::SetIncome(int32_t v) { Store().Save(INCOME, v); }
std::string ESM::LastMap() { return Store().LoadString(LAST_MAP, "Bandung"); }
void ESM::SetLastMap(const std::string& v) { Store().Save(LAST_MAP, v); }
eng::Vector3 ESM::LastPosition() { return Store().LoadVector3(LAST_POS, eng::Vector3(0.0f)); }
void ESM::SetLastPosition(const eng::Vector3& v) { Store().Save(LAST_POS, v); }
eng::Quaternion ESM::LastRotation() { return Store().LoadQuaternion(LAST_ROT, eng::Quaternion(1, 0, 0, 0)); }
void ESM::SetLastRotation(const eng::Quaternion& v) { Store().Save(LAST_ROT, v); }
int32_t ESM::Livery() { return Store().LoadInt(LIVERY, 0); }
void ESM::SetLivery(int32_t v) { Store().Save(LIVERY, v); }
int32_t ESM::Velg() { return Store().LoadInt(VELG, 0); }
void ESM::SetVelg(int32_t v) { Store().Save(VELG, v); }
int32_t ESM::Klakson() { return Store().LoadInt(KLAKSON, 0); }
void ESM::SetKlakson(int32_t v) { Store().Save(KLAKSON, v); }
int32_t ESM::TeloletA() { return Store().LoadInt(TELOLET_1, 0); }
void ESM::SetTeloletA(int32_t v) { Store().Save(TELOLET_1, v); }
int32_t ESM::TeloletB() { return Store().LoadInt(TELOLET_2, 1); }
void ESM::SetTeloletB(int32_t v) { Store().Save(TELOLET_2, v); }

int32_t ESM::USED_STROBO() {
    eng::SaveStore& s = Store();
    if (!s.Exists(STROBO)) return -1;
    int32_t index = s.LoadInt(STROBO, -1);
    return IsStroboUnlocked(index) ? index : -1;
}
void ESM::SetUSED_STROBO(int32_t v) { Store().Save(STROBO, v); }

int32_t ESM::FRONT_BUMPER() { return Store().LoadInt(BUMPER_FRONT, -1); }
void ESM::SetFRONT_BUMPER(int32_t v) { Store().Save(BUMPER_FRONT, v); }
int32_t ESM::REAR_BUMPER() { return Store().LoadInt(BUMPER_REAR, -1); }
void ESM::SetREAR_BUMPER(int32_t v) { Store().Save(BUMPER_REAR, v); }
bool ESM::IsSDD() { return Store().LoadBool(SDD, false); }
void ESM::SetIsSDD(bool v) { Store().Save(SDD, v); }
bool ESM::SDD_Unlocked() { return Store().LoadBool(SDD_UNLOCKED, false); }
void ESM::SetSDD_Unlocked(bool v) { Store().Save(SDD_UNLOCKED, v); }
int32_t ESM::SteerInput() { return Store().LoadInt(STEER, 0); }
void ESM::SetSteerInput(int32_t v) { Store().Save(STEER, v); }
bool ESM::SHD_Upgraded() { return Store().LoadBool(SHD_UPGRADED, false); }
void ESM::SetSHD_Upgraded(bool v) { Store().Save(SHD_UPGRADED, v); }

std::string ESM::UnlockKey(const char* prefix, int32_t id) { return prefix + std::to_string(id); }

bool ESM::IsLiveryUnlocked(int32_t id) { return Store().LoadBool(UnlockKey(UNLOCKED_LIVERY, id), false); }
bool ESM::IsVelgUnlocked(int32_t id) { return Store().LoadBool(UnlockKey(UNLOCKED_VELG, id), false); }
bool ESM::IsKlaksonUnlocked(int32_t id) { return Store().LoadBool(UnlockKey(UNLOCKED_KLAKSON, id), false); }
bool ESM::IsTeloletUnlocked(int32_t id) { return Store().LoadBool(UnlockKey(UNLOCKED_TELOLET, id), false); }
bool ESM::IsFBumperUnlocked(int32_t id) { return Store().LoadBool(UnlockKey(UNLOCKED_F_BUMPER, id), false); }
bool ESM::IsRBumperUnlocked(int32_t id) { return Store().LoadBool(UnlockKey(UNLOCKED_R_BUMPER, id), false); }
bool ESM::IsStroboUnlocked(int32_t id) { return Store().LoadBool(UnlockKey(UNLOCKED_STROBO, id), false); }

}  // namespace game
