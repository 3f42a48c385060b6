#include "traffic/TrafficLayers.h"

#include <string>

#include "platform/engine/Layers.h"
#include "platform/engine/Log.h"

namespace game {

namespace {

// The lower game layers are numbered by others without a name (the city's
// detail layer is 9) or claimed first-come (the passengers'): traffic takes its own from here.
constexpr int kFirstTrafficLayer = 16;

int Named(const char* name) {
    const int layer = eng::LayerMask::NamedOrNew(name, kFirstTrafficLayer);
    if (layer >= 0) return layer;
    eng::Log(std::string("traffic: every layer is named, none is left for \"") + name +
             "\"; it stays on \"Default\", which traffic cars do not see");
    return 0;
}

}  // namespace

// Named once each: layer names last for the program, and the sensor asks per hit.
int TrafficLayers::Car() {
    static const int layer = Named("Traffic");
    return layer;
}
int TrafficLayers::Obstacle() {
    static const int layer = Named("Obstacle");
    return layer;
}
int TrafficLayers::Player() {
    static const int layer = Named("Player");
    return layer;
}

uint32_t TrafficLayers::ObstacleMask() {
    uint32_t mask = 0;
    for (const int layer : {Car(), Obstacle(), Player()})
        if (layer > 0) mask |= eng::LayerMask::Of(layer);
    return mask;
}

}  // namespace game
