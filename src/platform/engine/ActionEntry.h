#pragma once
// One scene-wired action given as data: call `operation` on the object at
// `target` (a path in the scene, see ObjectPath), with an optional argument.
// The operation may name its kind ("CarAI.SetEnabled") or not ("Populate":
// the first component of the target that has it). Action lists keep these
// beside the calls they made, so a list can be written out again.
#include <cstdint>
#include <string>
#include <variant>

namespace eng {

using ActionArgument = std::variant<std::monostate, bool, int32_t, float, std::string>;

struct ActionEntry {
    std::string target;
    std::string operation;
    ActionArgument argument;
    bool operator==(const ActionEntry&) const = default;
};

}  // namespace eng
