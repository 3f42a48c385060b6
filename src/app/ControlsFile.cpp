#include "app/ControlsFile.h"

#include <system_error>

#include "platform/engine/Log.h"
#include "platform/store/DataFolder.h"

namespace app {

namespace fs = std::filesystem;

fs::path ShippedControlsFile() { return fs::path(HALTE_DATA_DIR) / "input" / "controls.json"; }

std::string PlayerControlsFile() {
    const fs::path own = eng::DataFolder::Path() / "controls.json";
    const fs::path shipped = ShippedControlsFile();
    std::error_code ec;
    // Anything already there, even a broken link or a folder, is the player's:
    // it is never replaced, and the controls loader names what is wrong with it.
    const fs::file_type type = fs::symlink_status(own, ec).type();
    if (ec && ec != std::errc::no_such_file_or_directory) {
        eng::Log("controls: cannot look at " + own.string() + " (" + ec.message() + "); using " + shipped.string());
        return shipped.string();
    }
    if (type != fs::file_type::not_found) return own.string();
    ec.clear();
    fs::copy_file(shipped, own, fs::copy_options::skip_existing, ec);
    if (ec) {
        eng::Log("controls: could not copy the default controls to " + own.string() + " (" + ec.message() +
                 "); using " + shipped.string());
        return shipped.string();
    }
    eng::Log("controls: wrote the default controls to " + own.string() + " for editing");
    return own.string();
}

}  // namespace app
