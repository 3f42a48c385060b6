#pragma once
// Calls into the phone's Java side: a static method of a named class with
// string, int, float, bool or object arguments, and its result. Off a phone
// the bridge is a stand-in (OnDevice() false) that records the calls.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

// A Java object the bridge holds for the game, such as the current activity.
struct JavaObject {
    int64_t handle = 0;
    bool operator==(const JavaObject&) const = default;
};

// std::monostate is a void result or a failed call.
using JavaValue = std::variant<std::monostate, bool, int32_t, float, std::string, JavaObject>;

class JavaBridge {
public:
    virtual ~JavaBridge() = default;
    virtual bool OnDevice() const = 0;
    virtual JavaObject CurrentActivity() = 0;
    // A failed call (no such class or method, a Java exception) logs and gives monostate.
    virtual JavaValue CallStatic(std::string_view className, std::string_view method, std::span<const JavaValue> args) = 0;

    void Call(std::string_view className, std::string_view method, std::initializer_list<JavaValue> args = {});
    // A result of another type reads as false, 0 or "" and logs a line.
    bool CallBool(std::string_view className, std::string_view method, std::initializer_list<JavaValue> args = {});
    int32_t CallInt(std::string_view className, std::string_view method, std::initializer_list<JavaValue> args = {});
    std::string CallString(std::string_view className, std::string_view method, std::initializer_list<JavaValue> args = {});
};

}  // namespace eng
