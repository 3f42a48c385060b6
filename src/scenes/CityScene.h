#pragma once
// The builder every city scene shares: it reads the city's map file
// (data/maps/<name>.json) and builds, over frames, the ground under the whole
// map, the city's roads and blocks (world/city), the lanes traffic follows,
// the paths passengers walk, every feature of the map, and a lap along the
// lanes for the built-in driver. A map with problems is refused: each problem
// is logged with its place in the file, and a plain ground is built instead
// so the drive goes on.
#include <string>

#include "platform/engine/SceneBuild.h"

namespace eng { class Scene; }

namespace scenes {

inline constexpr const char* kCityRootName = "City";
inline constexpr const char* kAutopilotRouteName = "AutopilotRoute";

eng::SceneBuild BuildCityScene(eng::Scene& scene, std::string mapPath);

}  // namespace scenes
