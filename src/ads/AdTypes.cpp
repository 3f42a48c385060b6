/*
 * Spells banner sizes and positions as their enumerator names, for logs and for code that searches
 * the text: AdsSamplerController picks a portrait smart banner by finding "BAWAH" in it, so a
 * changed spelling can change that choice.
 */
#include "ads/AdTypes.h"

namespace game {

const char* Name(TypeBanner size) {
    switch (size) {
        case TypeBanner::BANNER: return "BANNER";
        case TypeBanner::SMART_BANNER: return "SMART_BANNER";
        case TypeBanner::MEDIUM_BANNER: return "MEDIUM_BANNER";
    }
    // Reached only by a number cast to the enum that matches no case.
    return "?";
}

const char* Name(BannerPosition position) {
    switch (position) {
        case BannerPosition::ATAS_FULL: return "ATAS_FULL";
        case BannerPosition::BAWAH_FULL: return "BAWAH_FULL";
        case BannerPosition::ATAS_KIRI: return "ATAS_KIRI";
        case BannerPosition::ATAS_TENGAH: return "ATAS_TENGAH";
        case BannerPosition::ATAS_KANAN: return "ATAS_KANAN";
        case BannerPosition::BAWAH_KIRI: return "BAWAH_KIRI";
        case BannerPosition::BAWAH_TENGAH: return "BAWAH_TENGAH";
        case BannerPosition::BAWAH_KANAN: return "BAWAH_KANAN";
    }
    return "?";
}

}  // namespace game
