#pragma once
// Reading a map file in steps, so a streamed city scene spreads the work over
// frames: the file's text, its JSON, the map, its lanes, the checks and the
// walking paths, one a step. MapFile::Load runs every step at once.
#include <nlohmann/json.hpp>
#include <string>

#include "world/map/MapFile.h"

namespace game::map {

class MapFileLoad {
public:
    explicit MapFileLoad(std::string path);
    // From text in hand: the steps after reading the file.
    MapFileLoad(std::string_view text, std::string path);

    // Runs the next step; false once the file is read and checked.
    bool Step();
    float progress() const;
    MapFile& file() { return file_; }

private:
    enum class Stage { Text, Json, Map, Lanes, Checks, Walks, Done };
    Stage stage_ = Stage::Text;
    std::string text_;
    nlohmann::json root_;
    MapFile file_;
};

}  // namespace game::map
