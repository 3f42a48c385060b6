#include "platform/engine/KeyNames.h"

namespace eng {

const std::vector<std::string>& KeyNames() {
    static const std::vector<std::string> names = {
        "None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T",
        "U", "V", "W", "X", "Y", "Z", "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7",
        "Alpha8", "Alpha9", "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "Space", "Return", "Escape",
        "Backspace", "Tab", "Delete", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
        "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt"};
    return names;
}

std::string_view KeyName(KeyCode key) {
    const auto i = size_t(key);
    return i < KeyNames().size() ? std::string_view(KeyNames()[i]) : std::string_view("None");
}

KeyCode KeyFromName(std::string_view name) {
    const auto& names = KeyNames();
    for (size_t i = 1; i < names.size(); ++i)
        if (name == names[i]) return KeyCode(i);
    return KeyCode::None;
}

}  // namespace eng
