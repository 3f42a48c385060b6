#pragma once
// A component that takes text messages Java sends to its game object by name
// (a library's "Android_OnRewardClosed" to the object "AdsPlatformController").
// The bridge delivers them on the main thread at a frame boundary, to every
// target component of the first active object with that name.
#include <string>
#include <string_view>

namespace eng {

class JavaMessageTarget {
public:
    virtual ~JavaMessageTarget() = default;
    // False when `method` is not a message this component takes.
    virtual bool ReceiveJavaMessage(std::string_view method, const std::string& text) = 0;
};

}  // namespace eng
