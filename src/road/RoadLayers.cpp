#include "road/RoadLayers.h"

#include <string>

#include "platform/engine/Layers.h"
#include "platform/engine/Log.h"
#include "platform/physics/Physics.h"

namespace game {

namespace {

// The city claims some layers below this by number (its detail layer) without naming them.
constexpr int kFirstRoadLayer = 16;

int Named(const char* name) {
    if (const int layer = eng::LayerMask::NamedOrNew(name, kFirstRoadLayer); layer >= 0) return layer;
    eng::Log(std::string("road: every layer is named, none is left for \"") + name + "\"; it stays on \"Default\"");
    return 0;
}

}  // namespace

int RoadLayers::Obstacle() { return Named(kObstacle); }

int RoadLayers::TilangSensor() {
    const int sensor = Named(kTilangSensor);
    if (sensor != 0) eng::Physics::IgnoreLayerCollision(sensor, Obstacle());
    return sensor;
}

}  // namespace game
