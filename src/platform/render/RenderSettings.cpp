/*
 * Restores the scene-wide drawing defaults and turns a distance into a share of fog by the chosen
 * curve.
 */
#include "platform/render/RenderSettings.h"

#include <cmath>

namespace eng {

// These values repeat the header's initialisers, so a default changed there must change here too.
void RenderSettings::Reset() {
    ambientLight = {0.2f, 0.2f, 0.2f, 1.0f};
    ambientIntensity = 1.0f;
    skybox.reset();
    fog = false;
    fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
    fogMode = FogMode::ExponentialSquared;
    fogDensity = 0.01f;
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
}

float RenderSettings::FogFactor(float distance) {
    if (!fog || distance <= 0.0f) return 0.0f;
    switch (fogMode) {
        case FogMode::Linear: {
            float span = fogEndDistance - fogStartDistance;
            // An empty range becomes a hard edge at fogEndDistance, which also avoids dividing by
            // zero.
            if (span <= 0.0f) return distance >= fogEndDistance ? 1.0f : 0.0f;
            return Clamp01((distance - fogStartDistance) / span);
        }
        case FogMode::Exponential:
            return 1.0f - std::exp(-fogDensity * distance);
        case FogMode::ExponentialSquared: {
            float d = fogDensity * distance;
            // At density 0.01 and 100 m, d is 1 and the fog about 0.63.
            return 1.0f - std::exp(-d * d);
        }
    }
    return 0.0f;
}

}  // namespace eng
