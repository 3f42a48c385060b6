/*
 * Turns numbers into grouped text using one shared pair of marks. The marks are read from the
 * device's locale on first use, unless SetSeparators has already fixed them. N0 and N2 both round
 * first and then pass the whole part through Group.
 */
#include "util/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <locale>

namespace game {

namespace {
constexpr size_t kDigitsPerGroup = 3;
constexpr double kHundredths = 100.0;
// Beyond this a double no longer rounds to a whole int64; shown clamped.
constexpr double kLargestShown = 9.2e18;

struct Marks {
    char group = ',';
    char decimal = '.';
    bool read = false;
};
Marks g_marks;

void ReadDeviceLocale() {
    g_marks = Marks{};
    // Set before the attempt, so a locale that fails to load is not tried again for each number.
    g_marks.read = true;
    try {
        std::locale device("");
        const auto& punct = std::use_facet<std::numpunct<char>>(device);
        // The two marks are taken together or not at all: a locale with a decimal comma but no
        // grouping would otherwise end up with ',' for both.
        if (!punct.grouping().empty() && punct.thousands_sep() != '\0') {
            g_marks.group = punct.thousands_sep();
            g_marks.decimal = punct.decimal_point();
        }
    } catch (const std::exception&) {
        // An unknown locale name in the environment: keep the English marks.
    }
}

const Marks& Current() {
    if (!g_marks.read) ReadDeviceLocale();
    return g_marks;
}

// Puts a mark wherever a multiple of three digits remains, leaving a minus sign out of the count:
// "-1234567" has seven digits, so marks go in with six and three left, giving "-1,234,567".
std::string Group(std::string digits) {
    const char sep = Current().group;
    std::string out;
    size_t start = digits[0] == '-' ? 1 : 0;
    size_t n = digits.size() - start;
    out.append(digits, 0, start);
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % kDigitsPerGroup == 0) out += sep;
        out += digits[start + i];
    }
    return out;
}
}  // namespace

std::string NumberFormat::N0(int64_t value) { return Group(std::to_string(value)); }

std::string NumberFormat::N0(double value) {
    if (!std::isfinite(value)) return "0";
    // Clamped before rounding, since llround's result is unspecified for values outside its range.
    return N0(static_cast<int64_t>(std::llround(std::clamp(value, -kLargestShown, kLargestShown))));
}

// Works in whole hundredths so that rounding carries into the units: -1234.5 becomes 123450
// hundredths, then "-1,234.50". The sign is added only if something is left after rounding, so
// -0.004 gives "0.00".
std::string NumberFormat::N2(double value) {
    if (!std::isfinite(value)) value = 0.0;
    const long long perUnit = static_cast<long long>(kHundredths);
    long long cents = std::llround(std::min(std::fabs(value) * kHundredths, kLargestShown));
    std::string whole = (value < 0 && cents > 0 ? "-" : "") + std::to_string(cents / perUnit);
    char frac[4];
    std::snprintf(frac, sizeof frac, "%02lld", cents % perUnit);
    return Group(whole) + Current().decimal + frac;
}

char NumberFormat::GroupSeparator() { return Current().group; }
char NumberFormat::DecimalSeparator() { return Current().decimal; }

void NumberFormat::SetSeparators(char group, char decimal) {
    g_marks.group = group;
    g_marks.decimal = decimal;
    g_marks.read = true;
}

void NumberFormat::UseDeviceLocale() { ReadDeviceLocale(); }

}  // namespace game
