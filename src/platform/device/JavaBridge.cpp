#include "platform/device/JavaBridge.h"

#include "platform/engine/Log.h"

namespace eng {

namespace {

template <class T>
T Read(const JavaValue& v, std::string_view className, std::string_view method, const char* type) {
    if (const T* t = std::get_if<T>(&v)) return *t;
    if (!std::holds_alternative<std::monostate>(v))
        Log("java bridge: " + std::string(className) + "." + std::string(method) + " did not return a " + type);
    return T{};
}

std::span<const JavaValue> Span(std::initializer_list<JavaValue> args) { return {args.begin(), args.size()}; }

}  // namespace

void JavaBridge::Call(std::string_view c, std::string_view m, std::initializer_list<JavaValue> args) {
    CallStatic(c, m, Span(args));
}

bool JavaBridge::CallBool(std::string_view c, std::string_view m, std::initializer_list<JavaValue> args) {
    return Read<bool>(CallStatic(c, m, Span(args)), c, m, "bool");
}

int32_t JavaBridge::CallInt(std::string_view c, std::string_view m, std::initializer_list<JavaValue> args) {
    return Read<int32_t>(CallStatic(c, m, Span(args)), c, m, "int");
}

std::string JavaBridge::CallString(std::string_view c, std::string_view m, std::initializer_list<JavaValue> args) {
    return Read<std::string>(CallStatic(c, m, Span(args)), c, m, "string");
}

}  // namespace eng
