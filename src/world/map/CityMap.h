#pragma once
// A city map as the game holds it once read from data/maps/<name>.json: roads
// drawn between shared nodes, the blocks of buildings between them, and the
// features placed along the roads. Every map shares one world frame (metres;
// x east, z north, y up), so a resumed or towed bus is placed by its world
// position whichever map it is in.
//
// The reader fills every "resolved" member; the builders read only those, so
// they never repeat the reader's work (curves, placement along a road).
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Math.h"

namespace game::map {

// A named point roads run through. A node two or more roads share (or one
// road passes twice) is a junction.
struct MapNode {
    std::string id;
    eng::Vector3 position{0.0f};  // y above ground: flyovers are roads on raised nodes
};

// A road's kind sets its look and what grows beside it.
enum class RoadKind { Arterial, Street, Alley, Toll };

struct MapRoad {
    std::string id;    // unique in the map; features name their road by it
    std::string name;  // shown on signs, e.g. "Jalan Sudirman"
    RoadKind kind = RoadKind::Street;
    std::vector<std::string> nodes;  // two or more node ids, in the road's direction
    float width = 7.0f;              // kerb to kerb, metres
    int32_t lanesPerDirection = 1;
    bool oneWay = false;             // lanes only in the road's direction
    float speedKmh = 40.0f;
    std::string jsonPath;            // where it stands in the file, e.g. "/roads/3"

    // Resolved: the centre line through the nodes (curves already sampled),
    // and for each node of `nodes` its index in `points`.
    std::vector<eng::Vector3> points;
    std::vector<int32_t> nodePointIndex;
};

// Where roads meet: resolved from the nodes they share.
struct MapJunction {
    std::string node;
    eng::Vector3 position{0.0f};
    std::vector<int32_t> roads;  // indices into CityMap::roads, each once
    float radius = 0.0f;         // the paved area around the node: half the widest road meeting here, or more
};

enum class BlockKind { Dense, Kampung, Shops, Park, Water, Rail };

// The ground between roads, filled by the builder from its seed.
struct MapBlock {
    std::string id;
    BlockKind kind = BlockKind::Dense;
    std::vector<eng::Vector2> outline;  // (x, z), counter-clockwise seen from above, simple polygon
    uint32_t seed = 0;
    std::string jsonPath;
};

// One placed thing of the game: a bus stop, terminal, checkpoint, start point,
// fuel station, toll gate, traffic light group, railway crossing, telolet
// crowd, spawn zone, queue spawner, crowd area, ad-offer zone, town detector,
// tutorial trigger, street lamp or tree.
struct MapFeature {
    std::string kind;    // the kind name as written, e.g. "busStop"
    std::string id;      // unique in the map
    std::string road;    // the road it stands by; empty when placed by position
    float along = 0.0f;  // metres along that road from its first node
    enum class Side { Centre, Left, Right } side = Side::Centre;  // seen in the road's direction
    float offset = 2.0f;  // metres beyond the kerb on its side (Left or Right)
    nlohmann::json data; // the kind's own values, as written
    std::string jsonPath;

    // Resolved: where it stands and which way it faces (degrees about y,
    // 0 = +z, along the road's direction at that point when placed by road).
    eng::Vector3 position{0.0f};
    float headingDegrees = 0.0f;
};

struct CityMap {
    std::string name;  // the scene name, e.g. "Jakarta"
    std::vector<MapNode> nodes;
    std::vector<MapRoad> roads;
    std::vector<MapBlock> blocks;
    std::vector<MapFeature> features;
    std::vector<MapJunction> junctions;  // resolved
};

}  // namespace game::map
