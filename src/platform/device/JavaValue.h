#pragma once
// What crosses the Java bridge: arguments and results of Java calls.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace eng {

// A Java object the bridge holds for the game, such as the current activity
// or an instance the game created. 0 is no object.
struct JavaObject {
    int64_t handle = 0;
    explicit operator bool() const { return handle != 0; }
    bool operator==(const JavaObject&) const = default;
};

class JavaProxy;

// std::monostate is a void result or a failed call. A JavaProxy argument hands
// Java a game object implementing one of its interfaces.
using JavaValue = std::variant<std::monostate, bool, int32_t, float, std::string, JavaObject, std::shared_ptr<JavaProxy>>;

}  // namespace eng
