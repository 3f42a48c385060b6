#pragma once
// The game and the phone's Java side, both ways.
//
// Game to Java: static methods of a named class, new instances of a class and
// methods of an instance, with string, int, float, bool, object or proxy
// arguments, and their results.
// Java to game: a text message to a named game object (JavaMessageTarget),
// and calls on a game object that implements a Java interface (JavaProxy).
// Java may send those from any thread: Post* queue them (thread-safe), and
// the device services deliver them on the main thread at the next frame's
// input phase, in the order they came.
//
// Off a phone the bridge is a stand-in (OnDevice() false) whose Java side is
// a registry of stand-in functions; tests install a fake that says it is on a
// phone, so the game's phone path runs as it would there.
#include <initializer_list>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/JavaProxy.h"
#include "platform/device/JavaValue.h"

namespace eng {

class JavaBridge {
public:
    virtual ~JavaBridge() = default;
    virtual bool OnDevice() const = 0;
    virtual JavaObject CurrentActivity() = 0;
    // A failed call (no such class, method or object, a Java exception) logs and gives monostate.
    virtual JavaValue CallStatic(std::string_view className, std::string_view method, std::span<const JavaValue> args) = 0;
    // A new instance through the class's constructor taking `args`; no object (0) and a log line on failure.
    virtual JavaObject NewObject(std::string_view className, std::span<const JavaValue> args) = 0;
    virtual JavaValue CallMethod(JavaObject instance, std::string_view method, std::span<const JavaValue> args) = 0;
    // The game is done with an instance it made or was given; later calls on it fail.
    virtual void Release(JavaObject instance) = 0;

    void Call(std::string_view className, std::string_view method, std::initializer_list<JavaValue> args = {});
    // A result of another type reads as false, 0, "" or no object and logs a line.
    bool CallBool(std::string_view className, std::string_view method, std::initializer_list<JavaValue> args = {});
    int32_t CallInt(std::string_view className, std::string_view method, std::initializer_list<JavaValue> args = {});
    std::string CallString(std::string_view className, std::string_view method, std::initializer_list<JavaValue> args = {});
    JavaObject CallObject(std::string_view className, std::string_view method, std::initializer_list<JavaValue> args = {});

    JavaObject New(std::string_view className, std::initializer_list<JavaValue> args = {});
    void Call(JavaObject instance, std::string_view method, std::initializer_list<JavaValue> args = {});
    bool CallBool(JavaObject instance, std::string_view method, std::initializer_list<JavaValue> args = {});
    int32_t CallInt(JavaObject instance, std::string_view method, std::initializer_list<JavaValue> args = {});
    std::string CallString(JavaObject instance, std::string_view method, std::initializer_list<JavaValue> args = {});
    JavaObject CallObject(JavaObject instance, std::string_view method, std::initializer_list<JavaValue> args = {});

    // Java's side: a text message for the game object named `objectName`. Any thread.
    void PostMessage(std::string objectName, std::string method, std::string text);
    // Java's side: a call of `method` on a proxy it was handed. Any thread.
    void PostProxyCall(std::shared_ptr<JavaProxy> proxy, std::string method, std::vector<JavaValue> args);
    // Delivers what Java posted, on the main thread; called once a frame by the
    // device services. What is posted meanwhile waits for the next frame.
    void DeliverPosted();

private:
    struct Posted {
        std::string objectName;  // empty for a proxy call
        std::string method;
        std::string text;
        std::shared_ptr<JavaProxy> proxy;
        std::vector<JavaValue> args;
    };
    static void DeliverMessage(const Posted& p);
    static void DeliverProxyCall(const Posted& p);

    std::mutex postedMutex_;
    std::vector<Posted> posted_, delivering_;
};

}  // namespace eng
