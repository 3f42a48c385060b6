#pragma once
// A map feature whose game component is not built yet: the object stands
// where the map puts it, tagged with the feature's kind, and this keeps the
// feature's values as the map gave them, so the component that takes the
// kind over later reads them from here and the map files never change.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/Component.h"

namespace game::map {

class MapMarker : public eng::Component {
public:
    std::string featureKind;  // e.g. "busStop"
    std::string featureId;    // unique in its map
    std::string jsonPath;     // where it stands in the map file, e.g. "/features/12"
    nlohmann::json data = nlohmann::json::object();  // the kind's values, defaults filled in

    // A value of `data`, or `fallback` when absent or of another type.
    template <class T>
    T Get(const char* key, T fallback) const {
        auto it = data.find(key);
        if (it == data.end()) return fallback;
        try {
            return it->get<T>();
        } catch (const nlohmann::json::exception&) {
            return fallback;
        }
    }
};

}  // namespace game::map
