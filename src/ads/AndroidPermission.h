#pragma once
// The runtime permissions the game asks for, by their platform names.
namespace game::AndroidPermission {
inline constexpr const char* WRITE_STORAGE = "android.permission.WRITE_EXTERNAL_STORAGE";
inline constexpr const char* READ_STORAGE = "android.permission.READ_EXTERNAL_STORAGE";
inline constexpr const char* MICROPHONE = "android.permission.RECORD_AUDIO";
inline constexpr const char* FINE_LOCATION = "android.permission.ACCESS_FINE_LOCATION";
inline constexpr const char* COARSE_LOCATION = "android.permission.ACCESS_COARSE_LOCATION";
}  // namespace game::AndroidPermission
