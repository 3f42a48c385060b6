#include "platform/device/StandInJavaBridge.h"

#include "platform/engine/Log.h"

namespace eng {

void StandInJavaBridge::AddClass(const std::string& className) { classes_[className]; }

void StandInJavaBridge::AddMethod(const std::string& className, const std::string& method, Method body) {
    classes_[className][method] = std::move(body);
}

JavaValue StandInJavaBridge::CallStatic(std::string_view className, std::string_view method, std::span<const JavaValue> args) {
    calls_.push_back(JavaCall{std::string(className), std::string(method), {args.begin(), args.end()}});
    auto c = classes_.find(className);
    if (c == classes_.end()) {
        Log("java bridge: no class " + std::string(className));
        return {};
    }
    auto m = c->second.find(std::string(method));
    if (m == c->second.end() || !m->second) return {};
    return m->second(args);
}

std::vector<std::string> StandInJavaBridge::MethodsCalled(std::string_view className) const {
    std::vector<std::string> out;
    for (const JavaCall& c : calls_)
        if (c.className == className) out.push_back(c.method);
    return out;
}

}  // namespace eng
