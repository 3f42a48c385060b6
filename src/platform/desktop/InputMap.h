#pragma once
// The driving controls: for each action, the key the game reads and the keys
// and gamepad controls the player has bound to it. Loaded from a JSON file the
// player can edit; what the file leaves out or gets wrong keeps its default.
//
// Gamepad controls use SDL's names: buttons ("a", "start", "dpleft",
// "leftshoulder"...) and axes with a direction ("leftx-", "leftx+",
// "righttrigger"...).
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Input.h"

namespace eng {

struct InputAction {
    std::string name;
    KeyCode gameKey = KeyCode::None;
    std::vector<KeyCode> keys;
    std::vector<std::string> pad;
};

class InputMap {
public:
    static InputMap Defaults();

    // Reads `path` over the current actions; false and a log line when the file
    // is missing, unreadable, not a regular file, over 64 KiB, nested over 16
    // levels or damaged (the actions already held stay). Wrong entries are
    // skipped and summarised in one log line per kind.
    bool LoadFile(const std::string& path);
    bool LoadText(std::string_view json, const std::string& source);

    const std::vector<InputAction>& actions() const { return actions_; }
    const InputAction* Find(std::string_view action) const;
    // Calls fn(gameKey) for each game key a pressed key stands for; an unbound key stands for itself.
    template <class Fn> void ForEachGameKey(KeyCode pressed, Fn&& fn) const {
        bool bound = false;
        for (const auto& a : actions_)
            for (KeyCode k : a.keys)
                if (k == pressed) {
                    fn(a.gameKey);
                    bound = true;
                }
        if (!bound) fn(pressed);
    }
    // Calls fn(gameKey) for each game key a gamepad control stands for.
    template <class Fn> void ForEachGameKey(std::string_view control, Fn&& fn) const {
        for (const auto& a : actions_)
            for (const auto& p : a.pad)
                if (p == control) fn(a.gameKey);
    }

    static std::string_view KeyName(KeyCode key);
    static KeyCode KeyFromName(std::string_view name);

private:
    std::vector<InputAction> actions_;
};

}  // namespace eng
