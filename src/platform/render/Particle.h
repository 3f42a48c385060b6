#pragma once
// One particle of a ParticleSystem, in the system's simulation space. A
// particle made in code lives until replaced unless given a lifetime.
#include <limits>

#include "platform/engine/Math.h"
#include "platform/render/Color32.h"

namespace eng {

struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    float startSize = 1.0f;
    Color32 startColor;
    float rotation = 0.0f;  // degrees, about the view axis
    float startLifetime = std::numeric_limits<float>::infinity();
    float remainingLifetime = std::numeric_limits<float>::infinity();
};

}  // namespace eng
