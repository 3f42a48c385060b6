/*
 * Path works out the folder afresh on each call, preferring the one given to SetPath over the
 * environment's. SetPath also raises a counter, so a caller can compare Generation values to
 * notice a change.
 */
#include "platform/store/DataFolder.h"

#include <cstdlib>
#include <system_error>

#include "platform/engine/Log.h"

namespace eng {

namespace {

std::filesystem::path& Chosen() {
    static std::filesystem::path chosen;
    return chosen;
}

uint64_t& Changes() {
    static uint64_t changes = 0;
    return changes;
}

std::filesystem::path XdgFolder() {
    // A variable set to nothing counts as unset; HOME=/h alone gives /h/.local/share/halte.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::filesystem::path(xdg) / "halte";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "halte";
    return std::filesystem::current_path() / "halte-data";
}

}  // namespace

std::filesystem::path DataFolder::Path() {
    // Setting an empty path brings the default back.
    std::filesystem::path folder = Chosen().empty() ? XdgFolder() : Chosen();
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        // The path is returned even when creation fails.
        if (ec) Log("data folder: cannot create " + folder.string() + ": " + ec.message());
    }
    return folder;
}

void DataFolder::SetPath(std::filesystem::path folder) {
    Chosen() = std::move(folder);
    ++Changes();
}

uint64_t DataFolder::Generation() { return Changes(); }

}  // namespace eng
