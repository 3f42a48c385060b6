#pragma once
// Opens a web link in the system's browser or store app. Only https links
// are opened: a link comes from scene settings or a promotion server, and
// other schemes (file:, javascript:, intents) could reach into the device.
#include <string_view>

namespace eng {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // False (and a log line) for a refused link or when nothing can open it.
    virtual bool Open(std::string_view url) = 0;

    // An https link with a host and no spaces or control characters.
    static bool IsAllowed(std::string_view url);
};

}  // namespace eng
