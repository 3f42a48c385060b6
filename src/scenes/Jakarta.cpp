// Jakarta: the first city, built from data/maps/jakarta.json.
#include "platform/engine/SceneManager.h"
#include "scenes/CityScene.h"
#include "scenes/SceneNames.h"
#include "world/map/MapFile.h"

namespace scenes {

namespace {

eng::SceneBuild BuildJakarta(eng::Scene& scene) {
    return BuildCityScene(scene, game::map::MapFile::PathOf(kJakartaScene));
}

eng::StagedSceneRegistration jakarta(kJakartaScene, &BuildJakarta);

}  // namespace

}  // namespace scenes
