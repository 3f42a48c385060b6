#pragma once
// An X server of the test's own, so window tests run on machines with no display.
// Xvfb picks a free display and writes its number to a pipe once it accepts
// clients, so nothing waits on a timer.
#include <sys/types.h>

#include <string>
#include <vector>

namespace test {

class XvfbServer {
public:
    // `screen` is Xvfb's screen: width x height x depth.
    explicit XvfbServer(const std::string& screen = "1280x720x24");
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    static bool installed();
    // ":N" once the server is up, empty when it could not start.
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// Runs a program (args[0] its path) with DISPLAY set to `display` and no sound
// card, and waits for it; its exit code, or -1.
int RunWithDisplay(std::vector<std::string> args, const std::string& display);

}  // namespace test
