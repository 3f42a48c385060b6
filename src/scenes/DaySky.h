#pragma once
// A scene's daylight: ambient light, linear haze, the sky's colour and the sun.
// Each driving scene sets its own values; the sun is an object named "Sun".
#include "platform/engine/Math.h"

namespace eng {
class Light;
}

namespace scenes {

struct DaySky {
    eng::Color ambient;
    float hazeStart = 150.0f, hazeEnd = 500.0f;  // metres: linear haze
    eng::Color haze;
    eng::Color sky;
    eng::Vector3 sunDegrees{55.0f, 35.0f, 0.0f};
    eng::Color sunColor{1.0f, 0.96f, 0.88f};
    float sunIntensity = 0.95f;
};

eng::Light& ApplyDaySky(const DaySky& day);

}  // namespace scenes
