#include "world/map/MapFile.h"

#include <cctype>
#include <filesystem>
#include <map>

#include "world/map/MapReader.h"
#include "world/map/MapValidator.h"

namespace game::map {

MapFile MapFile::Load(const std::string& path) {
    std::string text;
    MapFile file;
    if (!MapReader::ReadText(path, text, file.problems)) {
        file.path = path;
        return file;
    }
    return FromText(text, path);
}

MapFile MapFile::FromText(std::string_view text, std::string path) {
    MapFile file;
    file.path = std::move(path);
    file.problems = MapReader::Read(text, file.map);
    file.lanes = LaneGraph::Build(file.map);
    // Lanes of a half-read map would report dead ends that are only the
    // shape problems' echo; the other checks still run.
    MapProblems more = MapValidator::Validate(file.map, file.lanes);
    const bool shapeProblems = !file.problems.empty();
    for (MapProblem& p : more)
        if (!shapeProblems || p.message.rfind("lane graph dead end", 0) != 0) file.problems.push_back(std::move(p));
    file.walks = WalkingPaths::Build(file.map);
    return file;
}

std::shared_ptr<const MapFile> MapFile::Shared(const std::string& path) {
    static std::map<std::string, std::shared_ptr<const MapFile>> files;
    auto& file = files[path];
    if (!file) file = std::make_shared<const MapFile>(Load(path));
    return file;
}

std::string MapFile::PathOf(std::string_view sceneName) {
    std::string file;
    for (char c : sceneName) file += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return (std::filesystem::path(HALTE_DATA_DIR) / "maps" / (file + ".json")).string();
}

}  // namespace game::map
