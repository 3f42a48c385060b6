#pragma once
// A light: the sun (directional, along the object's forward), a lamp (point)
// or a beam (spot, a cone of spotAngle degrees along forward).
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace eng {

enum class LightType : uint8_t { Directional, Point, Spot };

class Light : public Component {
public:
    LightType type = LightType::Point;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;      // metres, point and spot
    float spotAngle = 30.0f;  // degrees, full cone
    bool shadows = false;

    static const std::vector<Light*>& all();

    void OnEnable() override;
    void OnDisable() override;

private:
    int32_t slot_ = -1;
};

}  // namespace eng
