#pragma once
// Numbers as the screens show them: "N0" (whole, with digit grouping), "N2"
// (two decimals, grouped). The grouping mark follows the device's locale; a
// locale without one (the plain C locale) groups with ',' as English does.
#include <cstdint>
#include <string>

namespace game {

class NumberFormat {
public:
    static std::string N0(int64_t value);
    static std::string N0(double value);
    static std::string N2(double value);
    // The marks in use; tests and the language setting may set them.
    static char GroupSeparator();
    static char DecimalSeparator();
    static void SetSeparators(char group, char decimal);
    // Back to the device's locale.
    static void UseDeviceLocale();
};

}  // namespace game
