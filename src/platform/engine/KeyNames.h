#pragma once
// The names of the key codes ("W", "Alpha1", "LeftShift"), indexed by
// KeyCode value: how control files and map data spell keys.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Input.h"

namespace eng {

const std::vector<std::string>& KeyNames();
std::string_view KeyName(KeyCode key);
// KeyCode::None for a name that is not a key.
KeyCode KeyFromName(std::string_view name);

}  // namespace eng
