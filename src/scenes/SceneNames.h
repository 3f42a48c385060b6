#pragma once
// Names of the scenes the game registers.
namespace scenes {
inline constexpr const char* kEssentialScene = "Essential";
inline constexpr const char* kFirstScene = kEssentialScene;
inline constexpr const char* kShowroomScene = "Showroom";
inline constexpr const char* kGalleryScene = "Gallery";
inline constexpr const char* kJakartaScene = "Jakarta";
// The preference naming the city a drive starts in, and its default.
inline constexpr const char* kStartCityKey = "StartCity";
inline constexpr const char* kDefaultStartCity = kJakartaScene;
}
