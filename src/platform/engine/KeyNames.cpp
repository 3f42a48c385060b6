/*
 * Maps key codes to names and back through one table indexed by the KeyCode value, so its order
 * must follow the enum.
 */
#include "platform/engine/KeyNames.h"

#include <array>

namespace eng {

namespace {

constexpr std::array<std::string_view, size_t(KeyCode::Count)> kNames = {
    "None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T",
    "U", "V", "W", "X", "Y", "Z", "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7",
    "Alpha8", "Alpha9", "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "Space", "Return", "Escape",
    "Backspace", "Tab", "Delete", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt"};
// The array is sized by KeyCode::Count, so a missing name leaves the last entry empty and stops
// the build.
static_assert(!kNames.back().empty(), "every key code needs its name");

}  // namespace

const std::vector<std::string>& KeyNames() {
    static const std::vector<std::string> names(kNames.begin(), kNames.end());
    return names;
}

std::string_view KeyName(KeyCode key) {
    // A negative code becomes a huge unsigned value, so the one comparison below sends it to
    // "None" as well.
    const auto i = size_t(key);
    return i < kNames.size() ? kNames[i] : kNames.front();
}

KeyCode KeyFromName(std::string_view name) {
    for (size_t i = 1; i < kNames.size(); ++i)
        if (name == kNames[i]) return KeyCode(i);
    return KeyCode::None;
}

}  // namespace eng
