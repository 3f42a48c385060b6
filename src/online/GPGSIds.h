#pragma once
// Ids of the social-games service's leaderboards and achievements. The
// desktop stand-in takes them as they are; a phone build maps them to the
// ids its games console gave.
namespace game::GPGSIds {
inline constexpr const char* leaderboard_distance_leader = "leaderboard_distance_leader";
inline constexpr const char* leaderboard_income_leader = "leaderboard_income_leader";
inline constexpr const char* leaderboard_passengers_leader = "leaderboard_passengers_leader";
inline constexpr const char* achievement_big_spender = "achievement_big_spender";
inline constexpr const char* achievement_beginner_bus_driver = "achievement_beginner_bus_driver";
inline constexpr const char* achievement_serious_bus_driver = "achievement_serious_bus_driver";
inline constexpr const char* achievement_experienced_bus_driver = "achievement_experienced_bus_driver";
inline constexpr const char* achievement_newbie_driver = "achievement_newbie_driver";
inline constexpr const char* achievement_senior_driver = "achievement_senior_driver";
inline constexpr const char* achievement_elite_driver = "achievement_elite_driver";
inline constexpr const char* achievement_telolet_mania = "achievement_telolet_mania";
inline constexpr const char* achievement_accessories_mania = "achievement_accessories_mania";
inline constexpr const char* achievement_accessories_enthusiast = "achievement_accessories_enthusiast";
inline constexpr const char* achievement_bus_mania = "achievement_bus_mania";
inline constexpr const char* achievement_bus_enthusiast = "achievement_bus_enthusiast";
}  // namespace game::GPGSIds
