/*
 * Gives lane waypoints trigger spheres on a layer of their own and sets the collision matrix so
 * that this layer meets only itself. AddMarkers sets the matrix before it adds the first trigger.
 */
#include "traffic/SpawnLayers.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "traffic/Waypoint.h"

namespace game {

namespace {

// One for each bit of the 32-bit layer mask.
constexpr int kLayers = 32;

int Named(const char* name) {
    const int layer = eng::LayerMask::NamedOrNew(name);
    if (layer >= 0) return layer;
    eng::Log(std::string("traffic: every layer is named, none is left for \"") + name +
             "\"; lane points stay on \"Default\"");
    return 0;
}

// Only `keep` of every layer meets `layer`.
void MeetOnly(int layer, uint32_t keep) {
    // Layer 0 is the fallback from Named, shared with ordinary objects; cutting its pairs would
    // stop their collisions too.
    if (layer <= 0) return;
    // A clear bit in `keep` means ignore: with layer 8 and only bit 8 kept, the other 31 pairs are
    // switched off.
    for (int other = 0; other < kLayers; ++other)
        eng::Physics::IgnoreLayerCollision(layer, other, (keep & eng::LayerMask::Of(other)) == 0);
}

}  // namespace

int SpawnLayers::Marker() { return Named("Waypoint"); }

void SpawnLayers::Separate() {
    MeetOnly(Marker(), eng::LayerMask::Of(Marker()));
}

void SpawnLayers::AddMarkers(const std::vector<Waypoint*>& lanes) {
    Separate();
    const int layer = Marker();
    for (Waypoint* w : lanes) {
        if (!w) continue;
        w->gameObject().layer = layer;
        auto& marker = w->gameObject().AddComponent<eng::SphereCollider>();
        marker.isTrigger = true;
        marker.radius = kMarkerRadius;
    }
}

}  // namespace game
