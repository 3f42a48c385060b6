#pragma once
// A smoke trail drawn as a drifting line: the object sits where the smoke
// comes out; every `updateSpeed` seconds a point is born there and the older
// ones move one place back, each drifting up and sideways at its own random
// velocity. The trail grows from 2 points to `numberOfPoints` and stays so.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace eng {
class LineRenderer;
}

namespace game {

class LineRenderSmoke : public eng::Component {
public:
    int32_t numberOfPoints = 10;
    float updateSpeed = 0.25f;  // seconds between births
    float riseSpeed = 0.25f;    // m/s upwards, every point
    float spread = 0.2f;        // m/s, size of the random drift
    int32_t currentNumberOfPoints = 2;
    bool allPointsAdded = false;
    std::vector<eng::Vector3> positions, directions;
    float timeSinceUpdate = 0.0f;

    void Start() override;
    void Update() override;

private:
    eng::Vector3 DriftVelocity() const;

    eng::Ref<eng::LineRenderer> line_;
};

}  // namespace game
