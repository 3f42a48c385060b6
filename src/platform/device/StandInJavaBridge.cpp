#include "platform/device/StandInJavaBridge.h"

#include "platform/engine/Log.h"

namespace eng {

// The activity is seeded as handle 1, so CallMethod on CurrentActivity finds a live object before
// anything is registered, and made objects start at handle 2.
StandInJavaBridge::StandInJavaBridge() {
    classes_[kActivityClass];
    objects_[kActivity.handle] = kActivityClass;
}

void StandInJavaBridge::AddClass(const std::string& className) { classes_[className]; }

// Adding the same name again replaces the earlier body.
void StandInJavaBridge::AddMethod(const std::string& className, const std::string& method, Method body) {
    classes_[className].statics[method] = std::move(body);
}

void StandInJavaBridge::AddConstructor(const std::string& className, Constructor body) {
    classes_[className].constructor = std::move(body);
}

void StandInJavaBridge::AddInstanceMethod(const std::string& className, const std::string& method, InstanceMethod body) {
    classes_[className].methods[method] = std::move(body);
}

// Adds the class if it is unknown, so a later CallMethod finds it. Runs no constructor and logs no
// call. Handles only count up, so a released one never comes to name a newer object.
JavaObject StandInJavaBridge::MakeInstance(const std::string& className) {
    classes_[className];
    const JavaObject made{nextHandle_++};
    objects_[made.handle] = className;
    return made;
}

JavaValue StandInJavaBridge::CallStatic(std::string_view className, std::string_view method, std::span<const JavaValue> args) {
    // Logged before the lookup, so calls to unknown classes show up too. The arguments are copied
    // because a span only borrows the caller's.
    calls_.push_back(JavaCall{std::string(className), std::string(method), {args.begin(), args.end()}, {}});
    auto c = classes_.find(className);
    if (c == classes_.end()) {
        Log("java bridge: no class " + std::string(className));
        return {};
    }
    auto m = c->second.statics.find(method);
    // A known class without this method answers nothing, silently; only a missing class is logged.
    // The second test catches an empty std::function, which would throw if called.
    if (m == c->second.statics.end() || !m->second) return {};
    return m->second(args);
}

JavaObject StandInJavaBridge::NewObject(std::string_view className, std::span<const JavaValue> args) {
    calls_.push_back(JavaCall{std::string(className), kConstructor, {args.begin(), args.end()}, {}});
    auto c = classes_.find(className);
    // Has to come before MakeInstance, which would add the unknown class instead of failing.
    if (c == classes_.end()) {
        Log("java bridge: no class " + std::string(className) + " to make an object of");
        return {};
    }
    // The object is live before its constructor runs, so the constructor can already call methods
    // on it.
    const JavaObject made = MakeInstance(std::string(className));
    // Copied: the constructor may register more classes, which would move the entry.
    if (Constructor constructor = c->second.constructor) constructor(made, args);
    return made;
}

JavaValue StandInJavaBridge::CallMethod(JavaObject instance, std::string_view method, std::span<const JavaValue> args) {
    auto o = objects_.find(instance.handle);
    // An unknown handle is logged under an empty class name, so MethodsCalled for a named class
    // leaves it out.
    const std::string className = o == objects_.end() ? std::string() : o->second;
    calls_.push_back(JavaCall{className, std::string(method), {args.begin(), args.end()}, instance});
    if (o == objects_.end()) {
        Log("java bridge: no object " + std::to_string(instance.handle) + " to call " + std::string(method) +
            " on (never made, or released)");
        return {};
    }
    auto c = classes_.find(className);
    if (c == classes_.end()) return {};
    auto m = c->second.methods.find(method);
    if (m == c->second.methods.end() || !m->second) return {};
    // Copied: the body may add methods or release objects while it runs.
    InstanceMethod body = m->second;
    return body(instance, args);
}

void StandInJavaBridge::Release(JavaObject instance) {
    if (instance == kActivity) return;  // the activity belongs to the phone, not to the game
    // Erasing an unknown handle does nothing, so a second release has no effect.
    objects_.erase(instance.handle);
}

std::vector<std::string> StandInJavaBridge::MethodsCalled(std::string_view className) const {
    std::vector<std::string> out;
    for (const JavaCall& c : calls_)
        if (c.className == className) out.push_back(c.method);
    return out;
}

std::string StandInJavaBridge::ClassOf(JavaObject instance) const {
    auto o = objects_.find(instance.handle);
    return o == objects_.end() ? std::string() : o->second;
}

}  // namespace eng
