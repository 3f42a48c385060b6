#pragma once
// The names, types and defaults of everything the game remembers. Each read
// goes to the progress store and each write goes straight to it, so every
// scene sees a change at once. Numbers are read through StoredNumber, so a
// damaged or edited save gives a usable value and a log line.
#include <chrono>
#include <cstdint>
#include <string>

#include "platform/engine/Math.h"

namespace game {

class EasySaveManager {
public:
    static constexpr const char* NOTIFICATION = "notification";
    static constexpr const char* REVERSE_CONTROL = "reverse";
    static constexpr const char* PLAYER_NAME = "playername";
    static constexpr const char* SPION = "spion";
    static constexpr const char* MONEYSPENT = "moneyspent";
    static constexpr const char* LAST_FUEL = "lastfuel";
    static constexpr const char* START_SESSION = "startsession";
    static constexpr const char* MUTE = "mute";
    static constexpr const char* QUALITY = "quality";
    static constexpr const char* PLAYTIMEHOUR = "playtimehour";
    static constexpr const char* PLAYTIMEMINUTE = "playtimeminute";
    static constexpr const char* PLAYTIMESECOND = "playtimesecond";
    static constexpr const char* PASSENGER = "passenger";
    static constexpr const char* DISTANCE = "distance";
    static constexpr const char* INCOME = "income";
    static constexpr const char* LAST_MAP = "lastmap";
    static constexpr const char* LAST_POS = "lastposition";
    static constexpr const char* LAST_ROT = "lastrotation";
    static constexpr const char* LIVERY = "buslivery";
    static constexpr const char* VELG = "velg";
    static constexpr const char* KLAKSON = "klakson";
    static constexpr const char* TELOLET_1 = "teloletA";
    static constexpr const char* TELOLET_2 = "teloletB";
    static constexpr const char* STROBO = "strobo";
    static constexpr const char* BUMPER_FRONT = "fBumper";
    static constexpr const char* BUMPER_REAR = "rBumper";
    static constexpr const char* SDD = "sdd";
    static constexpr const char* SDD_UNLOCKED = "sddunlocked";
    static constexpr const char* STEER = "steer";
    static constexpr const char* SHD_UPGRADED = "shdupgraded";

    // Trip counters of a drive that can be resumed, addressed by key.
    static constexpr const char* LAST_DISTANCE = "lastdistance";
    static constexpr const char* LAST_PASSENGER = "lastpassenger";
    static constexpr const char* LAST_TELOLET = "lasttelolet";

    // Unlock keys: prefix plus the item's index in decimal ("livery-3").
    static constexpr const char* UNLOCKED_LIVERY = "livery-";
    static constexpr const char* UNLOCKED_VELG = "velg-";
    static constexpr const char* UNLOCKED_KLAKSON = "klakson-";
    static constexpr const char* UNLOCKED_TELOLET = "telolet-";
    static constexpr const char* UNLOCKED_F_BUMPER = "fBumper-";
    static constexpr const char* UNLOCKED_R_BUMPER = "rBumper-";
    static constexpr const char* UNLOCKED_STROBO = "strobo-";

    static constexpr float kDefaultFuel = 100.0f;  // litres, when no fuel was ever stored
    static constexpr int32_t kNone = -1;           // no strobe or bumper fitted
    static constexpr int32_t kQualityLow = 0, kQualityMedium = 1, kQualityHigh = 2;
    static constexpr int32_t kSteerButtons = 0, kSteerWheel = 1, kSteerTilt = 2;

    static bool Notification();
    static void SetNotification(bool v);
    static bool ReverseControl();
    static void SetReverseControl(bool v);
    static std::string PlayerName();
    static void SetPlayerName(const std::string& v);
    static bool Spion();
    static void SetSpion(bool v);
    static int32_t MoneySpent();
    // Adds `v` to the stored total.
    static void SetMoneySpent(int32_t v);
    static float Fuel();
    // The stored fuel for a tank of `tank` litres, within 0..tank: when none
    // is stored, the default fuel as far as the tank holds it.
    static float FuelInTank(float tank);
    static void SetFuel(float v);
    static std::string Start_Location();
    static void SetStart_Location(const std::string& v);
    static bool Mute();
    static void SetMute(bool v);
    static int32_t Quality();
    static void SetQuality(int32_t v);
    // Kept as three counters; writing adds its hours (whole days included),
    // minutes and seconds each to its counter, stopping at the largest int.
    static std::chrono::seconds PlayTime();
    static void SetPlayTime(std::chrono::seconds d);
    static int32_t Passenger();
    static void SetPassenger(int32_t v);
    static float Distance();
    static void SetDistance(float v);
    static int32_t Income();
    static void SetIncome(int32_t v);
    static std::string LastMap();
    static void SetLastMap(const std::string& v);
    static eng::Vector3 LastPosition();
    static void SetLastPosition(const eng::Vector3& v);
    static eng::Quaternion LastRotation();
    static void SetLastRotation(const eng::Quaternion& v);
    static int32_t Livery();
    static void SetLivery(int32_t v);
    static int32_t Velg();
    static void SetVelg(int32_t v);
    static int32_t Klakson();
    static void SetKlakson(int32_t v);
    static int32_t TeloletA();
    static void SetTeloletA(int32_t v);
    static int32_t TeloletB();
    static void SetTeloletB(int32_t v);
    // The fitted strobe only while it is owned; -1 for none.
    static int32_t USED_STROBO();
    static void SetUSED_STROBO(int32_t v);
    static int32_t FRONT_BUMPER();
    static void SetFRONT_BUMPER(int32_t v);
    static int32_t REAR_BUMPER();
    static void SetREAR_BUMPER(int32_t v);
    static bool IsSDD();
    static void SetIsSDD(bool v);
    static bool SDD_Unlocked();
    static void SetSDD_Unlocked(bool v);
    static int32_t SteerInput();
    static void SetSteerInput(int32_t v);
    static bool SHD_Upgraded();
    static void SetSHD_Upgraded(bool v);

    static bool IsLiveryUnlocked(int32_t id);
    static bool IsVelgUnlocked(int32_t id);
    static bool IsKlaksonUnlocked(int32_t id);
    static bool IsTeloletUnlocked(int32_t id);
    static bool IsFBumperUnlocked(int32_t id);
    static bool IsRBumperUnlocked(int32_t id);
    static bool IsStroboUnlocked(int32_t id);
    // The key of item `id` of a kind: prefix + decimal index.
    static std::string UnlockKey(const char* prefix, int32_t id);
};

}  // namespace game
