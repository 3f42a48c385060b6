#pragma once
// A Java interface implemented in the game: handed to Java as a call argument,
// Java calls its methods by name (a library's callback, such as a rewarded
// ad's "onRewardedAdClosed"). Java may call from any of its threads; the bridge
// brings each call to the main thread at the next frame boundary, so Invoke
// runs where the rest of the game runs.
//
// Keep a proxy in a std::shared_ptr: Java holds it as long as it likes. A proxy
// that reaches a component holds an eng::Ref to it, so a call after the
// component is gone finds none rather than freed memory.
#include <span>
#include <string>
#include <string_view>

#include "platform/device/JavaValue.h"

namespace eng {

class JavaProxy {
public:
    // `javaInterface`: the fully qualified name of the implemented interface.
    explicit JavaProxy(std::string javaInterface) : javaInterface_(std::move(javaInterface)) {}
    virtual ~JavaProxy() = default;

    const std::string& javaInterface() const { return javaInterface_; }

    // One call from Java, on the main thread; false when `method` is not one
    // this proxy implements (the bridge logs it).
    virtual bool Invoke(std::string_view method, std::span<const JavaValue> args) = 0;

private:
    std::string javaInterface_;
};

}  // namespace eng
