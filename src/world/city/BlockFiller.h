#pragma once
// What grows on a block, by its kind, planned from the block's seed: the
// ground (grass, yards, water with its banks, track ballast), the buildings
// on lots along its street edges and inside it, trees, paths and tracks.
// Planning is cheap; the items are then built a few at a time, so a large
// block spreads over several pieces of the staged build.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "world/city/Buildings.h"
#include "world/city/ChunkGrid.h"
#include "world/city/RoadLayout.h"
#include "world/map/CityMap.h"

namespace game::city {

struct BlockItem {
    enum class Kind { Ground, Building, Tree, Path, Water, Track } kind = Kind::Ground;
    BuildingStyle style = BuildingStyle::ShopHouse;
    BuildingLot lot;                      // Building
    std::vector<eng::Vector3> points;     // Ground, Water: outline; Path, Track: from and to
    eng::Color color;
    uint32_t seed = 0;
    float cost = 1.0f;                    // rough work, in buildings
};

struct BlockPlan {
    std::vector<BlockItem> items;
    std::vector<BuildingLot> lots;  // every building's footprint, for checks
};

// An empty plan, with a log line, when the outline cannot be built on
// (fewer than three points, no area, or edges that cross).
BlockPlan PlanBlock(const map::MapBlock& block, const RoadLayout& roads);
void BuildBlockItem(const BlockItem& item, ChunkGrid& grid);

// Whether the ground point lies inside the polygon (x, z).
bool Inside(const std::vector<eng::Vector2>& polygon, eng::Vector2 p);

}  // namespace game::city
