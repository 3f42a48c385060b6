#pragma once
// A Java bridge that says it runs on a phone, so the game takes its phone
// path, with the test as Java's side: register the library's methods as on the
// desktop stand-in, read every call made, and answer as the library would,
// with a message to a named game object (PostMessage) or a call on a proxy the
// game handed over (LastProxy, then PostProxyCall). Both arrive at the next
// frame, as on a phone.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/StandInJavaBridge.h"

namespace fake {

class JavaBridge : public eng::StandInJavaBridge {
public:
    bool onDevice = true;
    bool OnDevice() const override { return onDevice; }

    // The calls of one method of a class (or of its instances), in order.
    std::vector<eng::JavaCall> CallsTo(std::string_view className, std::string_view method) const {
        std::vector<eng::JavaCall> out;
        for (const auto& c : calls())
            if (c.className == className && c.method == method) out.push_back(c);
        return out;
    }

    // The proxy most recently handed to Java in any argument, or none.
    std::shared_ptr<eng::JavaProxy> LastProxy() const {
        for (auto c = calls().rbegin(); c != calls().rend(); ++c)
            for (auto a = c->args.rbegin(); a != c->args.rend(); ++a)
                if (auto* p = std::get_if<std::shared_ptr<eng::JavaProxy>>(&*a)) return *p;
        return nullptr;
    }
};

}  // namespace fake
