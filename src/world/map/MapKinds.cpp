#include "world/map/MapKinds.h"

#include "platform/engine/ComponentKinds.h"
#include "world/map/MapMarker.h"

namespace game::map {

// The marker's values are set by the map builder from the feature; the
// vocabulary has no free-form object type to carry them, so only the names are fields.
void RegisterMapKinds() {
    eng::ComponentKinds::Register<MapMarker>("MapMarker")
        .Field("featureKind", &MapMarker::featureKind)
        .Field("featureId", &MapMarker::featureId)
        .Field("jsonPath", &MapMarker::jsonPath);
}

}  // namespace game::map
