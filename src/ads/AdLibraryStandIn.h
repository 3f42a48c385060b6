#pragma once
// The ad library as a desktop run on the phone path meets it (halte
// --device-ads): the library's class on the desktop stand-in bridge, which
// records every call, logs it, answers its queries with true, and reports each
// rewarded video as watched to the end with the message a phone's library
// sends ("Android_OnRewardClosed" "1" to "AdsPlatformController", next frame).
namespace eng {
class JavaBridge;
}

namespace game {

class AdLibraryStandIn {
public:
    // Adds the library's class to `bridge` when it is the desktop stand-in; a
    // phone's bridge (or a test's fake) keeps its own library.
    static void Install(eng::JavaBridge& bridge);
};

}  // namespace game
