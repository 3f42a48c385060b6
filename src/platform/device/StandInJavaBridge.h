#pragma once
// The Java bridge off a phone: a registry of stand-in classes whose methods
// are plain functions. Every call is recorded in order, to a known class or
// not; a class or method with no stand-in answers nothing.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/device/JavaBridge.h"

namespace eng {

struct JavaCall {
    std::string className;
    std::string method;
    std::vector<JavaValue> args;
};

class StandInJavaBridge : public JavaBridge {
public:
    using Method = std::function<JavaValue(std::span<const JavaValue> args)>;
    static constexpr JavaObject kActivity{1};

    // A class whose every method records and answers nothing.
    void AddClass(const std::string& className);
    // One method of a class, adding the class if needed.
    void AddMethod(const std::string& className, const std::string& method, Method body);

    bool OnDevice() const override { return false; }
    JavaObject CurrentActivity() override { return kActivity; }
    JavaValue CallStatic(std::string_view className, std::string_view method, std::span<const JavaValue> args) override;

    const std::vector<JavaCall>& calls() const { return calls_; }
    // The method names called on one class, in order.
    std::vector<std::string> MethodsCalled(std::string_view className) const;
    void ClearCalls() { calls_.clear(); }

private:
    std::map<std::string, std::map<std::string, Method>, std::less<>> classes_;
    std::vector<JavaCall> calls_;
};

}  // namespace eng
