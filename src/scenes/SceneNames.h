#pragma once
// Names of the scenes the game registers.
namespace scenes {
inline constexpr const char* kFirstScene = "Showroom";
inline constexpr const char* kGalleryScene = "Gallery";
}
