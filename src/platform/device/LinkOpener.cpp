/*
 * Judges by plain text checks, without parsing the URL, whether a link may be opened.
 */
#include "platform/device/LinkOpener.h"

#include <algorithm>

namespace eng {

bool LinkOpener::IsAllowed(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    // Requires more than the scheme's 8 characters, so the comparison stays inside url and
    // rest.front() exists.
    if (url.size() <= scheme.size() || url.size() > 4096) return false;
    if (!std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
            return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
        }))
        return false;
    const std::string_view rest = url.substr(scheme.size());
    if (rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;  // no host
    return std::none_of(rest.begin(), rest.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

}  // namespace eng
