#pragma once
// Turns a map's features into scene objects, a batch at a time: each stands
// where the map puts it, is tagged with its kind and carries a MapMarker with
// its values; the kinds that are seen get their street model (a shelter, a
// pump island, a gate...), and the kinds the bus drives into get trigger
// volumes where their game components will want them (a stop's bay, a
// light's red zone and ticket detector, a checkpoint across the road).
// Street lamps and trees are drawn by the city's ground; they get no object.
#include <cstddef>

#include "world/map/MapFile.h"

namespace eng { class GameObject; }

namespace game::map {

class FeatureBinder {
public:
    static constexpr size_t kBatch = 24;
    static constexpr const char* kZoneName = "Zone";

    FeatureBinder(const MapFile& file, eng::GameObject& root);

    bool BindNext();  // false once every feature is bound
    float progress() const;

private:
    void Bind(const MapFeature& feature);

    const MapFile& file_;
    eng::GameObject& root_;
    size_t next_ = 0;
};

}  // namespace game::map
