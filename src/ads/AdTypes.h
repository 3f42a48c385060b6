#pragma once
// The kinds of banner, where a banner sits, and the screen orientation the
// ad library is told about; their names are what crosses the bridge.
#include <cstdint>
#include <functional>

namespace game {

enum class TypeBanner : int32_t { BANNER = 0, SMART_BANNER = 1, MEDIUM_BANNER = 2 };

// atas: top, bawah: bottom, kiri: left, tengah: centre, kanan: right; FULL spans the screen width.
enum class BannerPosition : int32_t {
    ATAS_FULL = 0,
    BAWAH_FULL = 1,
    ATAS_KIRI = 2,
    ATAS_TENGAH = 3,
    ATAS_KANAN = 4,
    BAWAH_KIRI = 5,
    BAWAH_TENGAH = 6,
    BAWAH_KANAN = 7,
};

enum class GameOrientation : int32_t { POTRAIT = 0, LANDSCAPE = 1 };

// The enumerator's own name ("SMART_BANNER", "ATAS_TENGAH"); "?" for a value outside the list.
const char* Name(TypeBanner size);
const char* Name(BannerPosition position);

// What a rewarded video reports when it closes: true when it was watched to the end.
using RewardCloseCallback = std::function<void(bool rewarded)>;

}  // namespace game
