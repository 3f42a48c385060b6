#pragma once
// Opens https links with xdg-open when it is installed. The link is passed as
// one argument to the program itself, never through a shell.
#include <functional>
#include <string>
#include <vector>

#include "platform/device/LinkOpener.h"

namespace eng {

class DesktopLinkOpener : public LinkOpener {
public:
    // Starts argv[0] (a full path) with its arguments and does not wait for it.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    explicit DesktopLinkOpener(Launcher launch = &SpawnDetached, std::string searchPath = {});
    bool Open(std::string_view url) override;

    static bool SpawnDetached(const std::vector<std::string>& argv);

private:
    std::string FindProgram(const std::string& name) const;

    Launcher launch_;
    std::string searchPath_;  // empty: $PATH
};

}  // namespace eng
