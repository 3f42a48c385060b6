#pragma once
// Where the windowed game reads its controls: the player's own controls.json in
// the save folder. On the first run (no such file) the shipped controls are
// copied there, so the player has a file to edit.
#include <filesystem>
#include <string>

namespace app {

// The shipped controls, data/input/controls.json.
std::filesystem::path ShippedControlsFile();

// The file to load: the player's copy, made from the shipped one when missing.
// When no copy can be made (a read-only folder) the shipped file, with a log line.
std::string PlayerControlsFile();

}  // namespace app
