#include "platform/desktop/InputMap.h"

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/KeyNames.h"
#include "platform/engine/Log.h"

namespace eng {

namespace {

InputAction Action(const char* name, KeyCode game, std::vector<KeyCode> keys, std::vector<std::string> pad) {
    return InputAction{name, game, std::move(keys), std::move(pad)};
}

}  // namespace

std::string_view InputMap::KeyName(KeyCode key) { return eng::KeyName(key); }

KeyCode InputMap::KeyFromName(std::string_view name) { return eng::KeyFromName(name); }

InputMap InputMap::Defaults() {
    using K = KeyCode;
    InputMap m;
    m.actions_ = {
        Action("throttle", K::W, {K::W, K::UpArrow}, {"righttrigger"}),
        Action("brake", K::S, {K::S, K::DownArrow}, {"lefttrigger"}),
        Action("steerLeft", K::A, {K::A, K::LeftArrow}, {"leftx-", "dpleft"}),
        Action("steerRight", K::D, {K::D, K::RightArrow}, {"leftx+", "dpright"}),
        Action("horn", K::H, {K::H, K::Space}, {"a"}),
        Action("telolet1", K::Alpha1, {K::Alpha1, K::T}, {"x"}),
        Action("telolet2", K::Alpha2, {K::Alpha2, K::Y}, {"y"}),
        Action("door", K::F, {K::F}, {"b"}),
        Action("lights", K::L, {K::L}, {"rightstick"}),
        Action("indicatorLeft", K::Q, {K::Q}, {"leftshoulder"}),
        Action("indicatorRight", K::E, {K::E}, {"rightshoulder"}),
        Action("hazards", K::Z, {K::Z}, {"dpdown"}),
        Action("cameraView", K::C, {K::C}, {"back"}),
        Action("pause", K::Escape, {K::Escape, K::P}, {"start"}),
    };
    return m;
}

const InputAction* InputMap::Find(std::string_view action) const {
    for (const auto& a : actions_)
        if (a.name == action) return &a;
    return nullptr;
}

bool InputMap::LoadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Log("controls file not found: " + path + "; using the default controls");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), path);
}

bool InputMap::LoadText(std::string_view json, const std::string& source) {
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("actions") || !doc["actions"].is_object()) {
        Log("controls file " + source + " is damaged; using the default controls");
        return false;
    }
    bool clean = true;
    for (const auto& [name, entry] : doc["actions"].items()) {
        InputAction* action = nullptr;
        for (auto& a : actions_)
            if (a.name == name) action = &a;
        if (!action) {
            Log("controls file " + source + ": unknown action " + name);
            clean = false;
            continue;
        }
        if (!entry.is_object()) {
            Log("controls file " + source + ": action " + name + " is not an object");
            clean = false;
            continue;
        }
        if (entry.contains("keys") && entry["keys"].is_array()) {
            std::vector<KeyCode> keys;
            for (const auto& k : entry["keys"]) {
                const KeyCode code = k.is_string() ? KeyFromName(k.get<std::string>()) : KeyCode::None;
                if (code == KeyCode::None) {
                    Log("controls file " + source + ": action " + name + " has an unknown key " + k.dump());
                    clean = false;
                    continue;
                }
                keys.push_back(code);
            }
            action->keys = std::move(keys);
        }
        if (entry.contains("pad") && entry["pad"].is_array()) {
            std::vector<std::string> pad;
            for (const auto& p : entry["pad"])
                if (p.is_string()) pad.push_back(p.get<std::string>());
            action->pad = std::move(pad);
        }
    }
    return clean;
}

}  // namespace eng
