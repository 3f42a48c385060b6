#pragma once
// Where the game keeps its files: the --data-dir folder when one was given,
// else $XDG_DATA_HOME/halte, else ~/.local/share/halte.
#include <cstdint>
#include <filesystem>

namespace eng {

class DataFolder {
public:
    // The folder, created when missing (a failure is logged; the path is still returned).
    static std::filesystem::path Path();
    // An empty path goes back to the XDG folder.
    static void SetPath(std::filesystem::path folder);
    // Changes at every SetPath, so a holder of a file in the folder (the store)
    // can tell cheaply whether it must look the folder up again.
    static uint64_t Generation();
};

}  // namespace eng
