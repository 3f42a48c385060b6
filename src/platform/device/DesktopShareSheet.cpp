/*
 * Shares a file by copying it into folder_ under its own name, replacing an earlier copy of that
 * name, and logging the request.
 */
#include "platform/device/DesktopShareSheet.h"

#include <system_error>

#include "platform/engine/Log.h"

namespace fs = std::filesystem;

namespace eng {

bool DesktopShareSheet::Share(const ShareRequest& request) {
    std::error_code ec;
    if (request.file.empty() || !fs::is_regular_file(request.file, ec)) {
        Log("share: no file to share at " + request.file.string());
        return false;
    }
    // The error is not checked here; a folder that could not be made shows up when the copy fails.
    fs::create_directories(folder_, ec);
    const fs::path copy = folder_ / request.file.filename();
    // A file already lying in the shared folder is not copied onto itself. When no copy exists
    // yet, this is false and sets ec, hence the clear.
    if (!fs::equivalent(request.file, copy, ec)) {
        ec.clear();
        fs::copy_file(request.file, copy, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            Log("share: could not copy " + request.file.filename().string() + ": " + ec.message());
            return false;
        }
    }
    Log("share: " + copy.string() + " (" + request.mimeType + ") \"" + request.subject + "\" " + request.text);
    return true;
}

}  // namespace eng
