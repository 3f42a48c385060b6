#pragma once
// A made-up city laid out in code: a grid of streets with an arterial every
// few lines, a block of every kind between them, and a flyover with its ramps
// crossing the grid. The city preview, tests and benchmarks build it; its
// resolved members are filled as the map reader fills them.
#include <cstdint>

#include "world/map/CityMap.h"

namespace game::city {

struct SyntheticCityShape {
    int32_t columns = 4;       // blocks across (x)
    int32_t rows = 3;          // blocks up (z)
    float spacing = 110.0f;    // metres between parallel roads
    int32_t arterialEvery = 3; // every n-th road line is an arterial
    bool flyover = true;
    uint32_t seed = 1;
};

map::CityMap MakeSyntheticCity(const SyntheticCityShape& shape);

}  // namespace game::city
