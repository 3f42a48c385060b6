#pragma once
// The city's buildings, each grown from a lot and a random sequence: shop-house
// rows ("ruko") with open shop fronts, awnings and signs; taller office and
// flat blocks on the arterials with window bands on every floor; kampung
// houses with tiled gable roofs; small shops and warehouses. The front faces
// the lot's `forward` (towards its street).
#include <array>

#include "platform/engine/Math.h"
#include "world/city/ChunkGrid.h"
#include "world/city/CityRandom.h"

namespace game::city {

enum class BuildingStyle { ShopHouse, Tower, MidRise, KampungHouse, Shop, Warehouse };

struct BuildingLot {
    eng::Vector2 centre{0.0f};   // ground (x, z)
    eng::Vector2 forward{0.0f, 1.0f};
    float width = 5.0f;          // along the street
    float depth = 10.0f;         // into the block
};

// The footprint's corners on the ground, anticlockwise seen from above.
std::array<eng::Vector2, 4> Corners(const BuildingLot& lot);
// Draws the building into the chunk holding its centre, with its box as a collider.
void BuildBuilding(BuildingStyle style, const BuildingLot& lot, uint32_t seed, ChunkGrid& grid);

}  // namespace game::city
