#pragma once
// Seedable random numbers. Integer ranges exclude the upper bound; float
// ranges include it.
#include <cstdint>

#include "platform/engine/Math.h"

namespace eng {

class Random {
public:
    static void InitState(uint32_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // 0..1, both included
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    static Vector3 onUnitSphere();
    static uint32_t NextUInt();
};

}  // namespace eng
