#pragma once
// A map file read, checked and ready to build: the map, its lanes and walking
// paths, and every problem found (empty when it may be built). Maps are found
// by scene name: "Jakarta" is data/maps/jakarta.json.
#include <memory>
#include <string>
#include <string_view>

#include "world/map/CityMap.h"
#include "world/map/LaneGraph.h"
#include "world/map/MapProblem.h"
#include "world/map/WalkingPaths.h"

namespace game::map {

struct MapFile {
    std::string path;
    CityMap map;
    LaneGraph lanes;
    WalkingPaths walks;
    MapProblems problems;

    bool ok() const { return problems.empty(); }

    static MapFile Load(const std::string& path);
    static MapFile FromText(std::string_view text, std::string path = "(text)");
    // The file read once per run and shared by the scenes that need it (the
    // driving scene places the bus from it, the city scene builds from it).
    static std::shared_ptr<const MapFile> Shared(const std::string& path);
    // The shared file of `path` if it was read already, or none.
    static std::shared_ptr<const MapFile> Find(const std::string& path);
    // Shares a file read in steps (MapFileLoad) under its path.
    static void Share(std::shared_ptr<const MapFile> file);
    // Drops the shared files, so the next use reads them again.
    static void ForgetShared();
    // data/maps/<scene name in lower case>.json
    static std::string PathOf(std::string_view sceneName);
};

}  // namespace game::map
