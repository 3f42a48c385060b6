#pragma once
// The system's share sheet: hand a file and a text to an app the player picks.
#include <filesystem>
#include <string>

namespace eng {

struct ShareRequest {
    std::filesystem::path file;
    std::string mimeType = "image/png";
    std::string text;
    std::string subject;
};

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    // False (and a log line) when the request cannot be handed over.
    virtual bool Share(const ShareRequest& request) = 0;
};

}  // namespace eng
