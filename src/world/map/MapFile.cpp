/*
 * Steps a MapFileLoad to its end to get a finished MapFile. Files are also kept in one table by
 * path: Shared reads on demand, Share stores a file read elsewhere and Find only looks. The path
 * string is the key, so two spellings of one path are two entries.
 */
#include "world/map/MapFile.h"

#include <cctype>
#include <filesystem>
#include <map>

#include "world/map/MapFileLoad.h"

namespace game::map {

MapFile MapFile::Load(const std::string& path) {
    MapFileLoad load(path);
    while (load.Step()) {
    }
    return std::move(load.file());
}

MapFile MapFile::FromText(std::string_view text, std::string path) {
    MapFileLoad load(text, std::move(path));
    while (load.Step()) {
    }
    return std::move(load.file());
}

namespace {
std::map<std::string, std::shared_ptr<const MapFile>>& SharedFiles() {
    static std::map<std::string, std::shared_ptr<const MapFile>> files;
    return files;
}
}  // namespace

void MapFile::ForgetShared() { SharedFiles().clear(); }

std::shared_ptr<const MapFile> MapFile::Find(const std::string& path) {
    auto it = SharedFiles().find(path);
    return it == SharedFiles().end() ? nullptr : it->second;
}

void MapFile::Share(std::shared_ptr<const MapFile> file) { SharedFiles()[file->path] = std::move(file); }

std::shared_ptr<const MapFile> MapFile::Shared(const std::string& path) {
    // The entry is null until Load returns, and Find reports a null entry as none.
    auto& file = SharedFiles()[path];
    if (!file) file = std::make_shared<const MapFile>(Load(path));
    return file;
}

std::string MapFile::PathOf(std::string_view sceneName) {
    std::string file;
    // tolower is undefined for negative char values, hence the cast.
    for (char c : sceneName) file += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return (std::filesystem::path(HALTE_DATA_DIR) / "maps" / (file + ".json")).string();
}

}  // namespace game::map
