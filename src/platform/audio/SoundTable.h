#pragma once
// Every named sound the game plays, in one place: its name (byte for byte as
// the game calls it), its category (what StopCategory silences together) and
// whether it loops. The sound bank synthesises exactly these.
#include <span>
#include <string>
#include <string_view>

namespace eng {

namespace SoundCategory {
inline constexpr std::string_view Klakson = "Klakson";
inline constexpr std::string_view Telolet = "Telolet";
inline constexpr std::string_view Effect = "Effect";
inline constexpr std::string_view Ambience = "Ambience";
inline constexpr std::string_view Voice = "Voice";
inline constexpr std::string_view UI = "UI";
inline constexpr std::string_view Engine = "Engine";
}  // namespace SoundCategory

struct SoundInfo {
    std::string_view name;
    std::string_view category;
    bool loop = false;
};

class SoundTable {
public:
    static constexpr int kHorns = 6;      // "Klakson-1" .. "Klakson-6"
    static constexpr int kTelolets = 12;  // "Telolet-1" .. "Telolet-12"

    static std::span<const SoundInfo> All();
    static const SoundInfo* Find(std::string_view name);
    // "Klakson-" / "Telolet-" followed by index + 1.
    static std::string HornName(int index);
    static std::string TeloletName(int index);
};

}  // namespace eng
