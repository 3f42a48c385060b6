#include "world/map/MapKinds.h"

#include "platform/engine/ComponentKinds.h"
#include "world/map/MapMarker.h"

namespace game::map {

void RegisterMapKinds() {
    eng::ComponentKinds::Register<MapMarker>("MapMarker")
        .Field("featureKind", &MapMarker::featureKind)
        .Field("featureId", &MapMarker::featureId)
        .Field("jsonPath", &MapMarker::jsonPath)
        // The values travel as JSON text: the vocabulary has no free-form object type.
        .Property<std::string>(
            "data", [](const MapMarker& m) { return m.data.dump(); },
            [](MapMarker& m, std::string text) {
                nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
                if (parsed.is_object()) m.data = std::move(parsed);
            });
}

}  // namespace game::map
