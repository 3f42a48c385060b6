/*
 * Turns typed game calls into the few virtual calls a concrete bridge implements, and brings
 * Java's own calls back into the game. Outgoing calls run at once, pass their arguments as a span
 * and have their result unpacked by Read. Incoming ones are queued under a mutex from any thread,
 * then taken as one batch by DeliverPosted, which passes each to a named object's components or to
 * its proxy.
 */
#include "platform/device/JavaBridge.h"

#include "platform/device/JavaMessageTarget.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace eng {

namespace {

// Matches the exact type and converts nothing: an int32_t 1 read as bool logs and gives false. A
// monostate gives the default silently, since the bridge has already logged a failed call and a
// void result is no error.
template <class T>
T Read(const JavaValue& v, std::string_view owner, std::string_view method, const char* type) {
    if (const T* t = std::get_if<T>(&v)) return *t;
    if (!std::holds_alternative<std::monostate>(v))
        Log("java bridge: " + std::string(owner) + "." + std::string(method) + " did not return a " + type);
    return T{};
}

// The span only views the caller's argument list, which ends with the call expression, so a bridge
// must copy any argument it keeps.
std::span<const JavaValue> Span(std::initializer_list<JavaValue> args) { return {args.begin(), args.size()}; }

// Stands in for the class name in log lines, as an instance carries just its handle: 7 gives
// "object 7".
std::string Owner(JavaObject o) { return "object " + std::to_string(o.handle); }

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

JavaObject JavaBridge::CallObject(std::string_view c, std::string_view m, std::initializer_list<JavaValue> args) {
    return Read<JavaObject>(CallStatic(c, m, Span(args)), c, m, "object");
}

JavaObject JavaBridge::New(std::string_view c, std::initializer_list<JavaValue> args) { return NewObject(c, Span(args)); }

void JavaBridge::Call(JavaObject o, std::string_view m, std::initializer_list<JavaValue> args) {
    CallMethod(o, m, Span(args));
}

bool JavaBridge::CallBool(JavaObject o, std::string_view m, std::initializer_list<JavaValue> args) {
    return Read<bool>(CallMethod(o, m, Span(args)), Owner(o), m, "bool");
}

int32_t JavaBridge::CallInt(JavaObject o, std::string_view m, std::initializer_list<JavaValue> args) {
    return Read<int32_t>(CallMethod(o, m, Span(args)), Owner(o), m, "int");
}

std::string JavaBridge::CallString(JavaObject o, std::string_view m, std::initializer_list<JavaValue> args) {
    return Read<std::string>(CallMethod(o, m, Span(args)), Owner(o), m, "string");
}

JavaObject JavaBridge::CallObject(JavaObject o, std::string_view m, std::initializer_list<JavaValue> args) {
    return Read<JavaObject>(CallMethod(o, m, Span(args)), Owner(o), m, "object");
}

void JavaBridge::PostMessage(std::string objectName, std::string method, std::string text) {
    std::lock_guard lock(postedMutex_);
    // The null proxy is what marks this entry as a text message when it is delivered.
    posted_.push_back(Posted{std::move(objectName), std::move(method), std::move(text), nullptr, {}});
}

void JavaBridge::PostProxyCall(std::shared_ptr<JavaProxy> proxy, std::string method, std::vector<JavaValue> args) {
    // A null proxy must not be queued: DeliverPosted would take the entry for a message to an
    // object with an empty name.
    if (!proxy) {
        Log("java bridge: a call of " + method + " came for no proxy; dropped");
        return;
    }
    std::lock_guard lock(postedMutex_);
    posted_.push_back(Posted{{}, std::move(method), {}, std::move(proxy), std::move(args)});
}

void JavaBridge::DeliverPosted() {
    {
        std::lock_guard lock(postedMutex_);
        if (posted_.empty()) return;
        // Only the swap happens under the lock, so Java threads can go on posting while receivers
        // run, and a receiver that posts does not lock the mutex twice.
        delivering_.swap(posted_);
    }
    // A receiver may post again, or replace this bridge: work on locals from here.
    std::vector<Posted> batch = std::move(delivering_);
    // Makes sure the next swap hands posted_ an empty list, so nothing is delivered twice.
    delivering_.clear();
    // Both Deliver functions are static, so the loop touches no member even after a receiver has
    // replaced the bridge.
    for (const Posted& p : batch) {
        if (p.proxy)
            DeliverProxyCall(p);
        else
            DeliverMessage(p);
    }
}

void JavaBridge::DeliverMessage(const Posted& p) {
    GameObject* target = Engine::Current() ? GameObject::Find(p.objectName) : nullptr;
    if (!target) {
        Log("java bridge: no active game object named " + p.objectName + " for the message " + p.method +
            "; dropped");
        return;
    }
    // Every target component is offered the message, even after one has taken it; it counts as
    // dropped only when none did.
    bool taken = false;
    // The list may change under a receiver (it adds or destroys a component): index it afresh each time.
    for (size_t i = 0; i < target->components().size(); ++i) {
        auto* receiver = dynamic_cast<JavaMessageTarget*>(target->components()[i].get());
        if (receiver && receiver->ReceiveJavaMessage(p.method, p.text)) taken = true;
    }
    if (!taken) Log("java bridge: " + p.objectName + " takes no message " + p.method + "; dropped");
}

void JavaBridge::DeliverProxyCall(const Posted& p) {
    // The batch's shared_ptr keeps the proxy alive through the call, even if Java has let go of
    // it.
    if (!p.proxy->Invoke(p.method, p.args))
        Log("java bridge: " + p.proxy->javaInterface() + " has no method " + p.method + " in the game; call dropped");
}

}  // namespace eng
