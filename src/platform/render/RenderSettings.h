#pragma once
// Scene-wide drawing settings. Scenes set them when built; the day-night
// cycle and the weather change the ambient colour and the sky material.
#include <memory>

#include "platform/engine/Math.h"
#include "platform/render/Material.h"

namespace eng {

enum class FogMode : uint8_t { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
    static inline Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
    static inline float ambientIntensity = 1.0f;
    static inline std::shared_ptr<Material> skybox;  // a Sky material, or none for the camera's clear colour
    static inline bool fog = false;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    static inline FogMode fogMode = FogMode::ExponentialSquared;
    static inline float fogDensity = 0.01f;
    static inline float fogStartDistance = 0.0f;
    static inline float fogEndDistance = 300.0f;

    // Back to the values above (a new scene or test).
    static void Reset();
    // 0 (no fog) .. 1 (only fog) at `distance` metres, by fogMode.
    static float FogFactor(float distance);
};

}  // namespace eng
