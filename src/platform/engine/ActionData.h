#pragma once
// Action-list entries given as data, as a map wires its zones and buttons:
//   {"target": "../Stop", "operation": "Populate"}
//   {"target": "Bus", "operation": "BusElementAssistant.ToggleDoorButton", "argument": true}
// The target is a path in the scene (ObjectPath, relative to the object whose
// list it is); the operation is registered by name on a component kind
// (ComponentKinds), or is "SetActive" on the object itself; the argument is
// absent, or a bool, whole number, number or string as the operation takes.
// Entries become scene-wired actions (RemoveAllListeners keeps them). The call
// holds the target by reference: once the target is destroyed it does nothing.
// On a list that passes values (a toggle's bool), an entry calls with its own
// argument; the passed value is not forwarded.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/ActionEntry.h"
#include "platform/engine/ActionList.h"
#include "platform/engine/FieldCodec.h"

namespace eng {

namespace ActionData {

// The call one entry makes, with `entry` filled from the JSON (the argument
// converted to what the operation takes); none, with `error` saying why, when
// the JSON is malformed, the target or operation is not there, or the argument
// does not fit.
std::function<void()> Bind(const nlohmann::json& json, GameObject* from, ActionEntry& entry, std::string& error);
nlohmann::json Write(const ActionEntry& entry);

// Adds every entry of a JSON list to `list` as scene-wired actions, all or
// none; false (with `error` naming the entry) when one cannot be made.
template <class... Args>
bool AddTo(ActionListOf<Args...>& list, const nlohmann::json& json, GameObject* from, std::string& error) {
    if (!json.is_array()) {
        error = "expected a list of actions, got " + DescribeJson(json);
        return false;
    }
    std::vector<std::pair<ActionEntry, std::function<void()>>> made;
    for (size_t i = 0; i < json.size(); ++i) {
        ActionEntry entry;
        auto call = Bind(json[i], from, entry, error);
        if (!call) {
            error = "action " + std::to_string(i) + ": " + error;
            return false;
        }
        made.emplace_back(std::move(entry), std::move(call));
    }
    for (auto& [entry, call] : made)
        list.AddPersistent(std::move(entry), [call = std::move(call)](Args...) { call(); });
    return true;
}

}  // namespace ActionData

template <class... Args>
struct FieldCodec<ActionListOf<Args...>> : CodecTraits<FieldType::ActionList> {
    // Adds to the actions already wired; it never removes any.
    static bool Read(const nlohmann::json& j, ActionListOf<Args...>& list, FieldContext& cx) {
        return ActionData::AddTo(list, j, cx.self, cx.error);
    }
    static nlohmann::json Write(const ActionListOf<Args...>& list, const FieldContext&) {
        nlohmann::json out = nlohmann::json::array();
        for (const ActionEntry& e : list.persistentEntries()) out.push_back(ActionData::Write(e));
        return out;
    }
};

}  // namespace eng
