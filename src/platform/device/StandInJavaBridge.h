#pragma once
// The Java bridge off a phone: a registry of stand-in classes whose static
// methods, constructors and instance methods are plain functions. Every call
// is recorded in order, to a known class or object or not; a class or method
// with no stand-in answers nothing.
//
// A stand-in plays Java's side in full: it can keep a JavaProxy it is handed
// and call it later through PostProxyCall, or send a game object a message
// through PostMessage, as the phone's library would.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/device/JavaBridge.h"

namespace eng {

struct JavaCall {
    std::string className;
    std::string method;  // "<init>" for a constructor
    std::vector<JavaValue> args;
    JavaObject instance;  // the object called, none for a static call
};

class StandInJavaBridge : public JavaBridge {
public:
    using Method = std::function<JavaValue(std::span<const JavaValue> args)>;
    using InstanceMethod = std::function<JavaValue(JavaObject self, std::span<const JavaValue> args)>;
    using Constructor = std::function<void(JavaObject self, std::span<const JavaValue> args)>;
    static constexpr JavaObject kActivity{1};
    static constexpr const char* kActivityClass = "android.app.Activity";
    static constexpr const char* kConstructor = "<init>";

    StandInJavaBridge();

    // A class whose every method records and answers nothing, and whose instances can be made.
    void AddClass(const std::string& className);
    // One static method of a class, adding the class if needed.
    void AddMethod(const std::string& className, const std::string& method, Method body);
    // What `new className(args)` does besides making the object, adding the class if needed.
    void AddConstructor(const std::string& className, Constructor body);
    // One instance method of a class (the activity's class is kActivityClass).
    void AddInstanceMethod(const std::string& className, const std::string& method, InstanceMethod body);
    // An object of a known class that Java's side hands out (as a stand-in method's result).
    JavaObject MakeInstance(const std::string& className);

    bool OnDevice() const override { return false; }
    JavaObject CurrentActivity() override { return kActivity; }
    JavaValue CallStatic(std::string_view className, std::string_view method, std::span<const JavaValue> args) override;
    JavaObject NewObject(std::string_view className, std::span<const JavaValue> args) override;
    JavaValue CallMethod(JavaObject instance, std::string_view method, std::span<const JavaValue> args) override;
    void Release(JavaObject instance) override;

    const std::vector<JavaCall>& calls() const { return calls_; }
    // The method names called on one class (statics and instances alike), in order.
    std::vector<std::string> MethodsCalled(std::string_view className) const;
    void ClearCalls() { calls_.clear(); }
    // The class of a live object, empty for none.
    std::string ClassOf(JavaObject instance) const;
    size_t liveObjects() const { return objects_.size(); }

private:
    struct StandInClass {
        std::map<std::string, Method, std::less<>> statics;
        std::map<std::string, InstanceMethod, std::less<>> methods;
        Constructor constructor;
    };
    std::map<std::string, StandInClass, std::less<>> classes_;
    std::map<int64_t, std::string> objects_;  // live instances and their classes
    int64_t nextHandle_ = kActivity.handle + 1;
    std::vector<JavaCall> calls_;
};

}  // namespace eng
