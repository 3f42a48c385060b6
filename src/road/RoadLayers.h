#pragma once
// The named layers the road's zones live on. "Obstacle" holds what traffic
// and built-in drivers stop in front of (a red light's zone); "TilangSensor"
// holds the small collider tagged "TrafficLamp" that a bus carries so the
// ticket detectors see it cross, and it meets no obstacle, so a red light's
// brake zone only ever hears the bus's body come and go. A name no scene
// gave yet takes the first free game layer.
namespace game {

class RoadLayers {
public:
    static constexpr const char* kObstacle = "Obstacle";
    static constexpr const char* kTilangSensor = "TilangSensor";

    static int Obstacle();
    static int TilangSensor();
};

}  // namespace game
