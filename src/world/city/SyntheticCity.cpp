/*
 * Builds a complete test map in memory: a grid of straight roads, a junction at each crossing, a
 * block in each gap and, if asked for, a flyover. Nodes come first because roads refer to them by
 * index, and junctions need the road numbers noted while the roads are added. The result depends
 * only on the shape passed in, so equal shapes give equal cities.
 */
#include "world/city/SyntheticCity.h"

#include <algorithm>
#include <string>

namespace game::city {

using eng::Vector2;
using eng::Vector3;

namespace {

constexpr float kArterialWidth = 14.0f;
constexpr float kStreetWidth = 7.5f;
constexpr float kSample = 10.0f;        // metres between centre-line points
constexpr float kFlyoverHeight = 7.0f;
constexpr float kRampLength = 90.0f;

bool IsArterial(int32_t line, const SyntheticCityShape& s) { return s.arterialEvery > 0 && line % s.arterialEvery == 0; }

// A straight road through `nodes`, its centre line sampled every few metres.
void AddRoad(map::CityMap& city, std::string id, std::string name, const std::vector<int32_t>& nodes, bool arterial) {
    map::MapRoad road;
    road.id = std::move(id);
    road.name = std::move(name);
    road.kind = arterial ? map::RoadKind::Arterial : map::RoadKind::Street;
    road.width = arterial ? kArterialWidth : kStreetWidth;
    road.lanesPerDirection = arterial ? 2 : 1;
    road.speedKmh = arterial ? 60.0f : 40.0f;
    // Uses the road count before this road is appended, which is the index it will have.
    road.jsonPath = "/roads/" + std::to_string(city.roads.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Vector3 p = city.nodes[size_t(nodes[i])].position;
        road.nodes.push_back(city.nodes[size_t(nodes[i])].id);
        if (i == 0) {
            road.nodePointIndex.push_back(0);
            road.points.push_back(p);
            continue;
        }
        const Vector3 a = city.nodes[size_t(nodes[i - 1])].position;
        // The count rounds down, so a 95 m leg gets 9 steps of about 10.6 m. At least one step is
        // made, so a short leg still reaches its end node.
        const int steps = std::max(1, int(glm::length(p - a) / kSample));
        // Starts at 1 because the leg's first point was already added as the end of the previous
        // leg or as the first node.
        for (int k = 1; k <= steps; ++k) road.points.push_back(a + (p - a) * (float(k) / float(steps)));
        // Records which centre-line point is the node: two 95 m legs give 0, 9 and 18.
        road.nodePointIndex.push_back(int32_t(road.points.size()) - 1);
    }
    city.roads.push_back(std::move(road));
}

int32_t AddNode(map::CityMap& city, std::string id, Vector3 p) {
    city.nodes.push_back({std::move(id), p});
    return int32_t(city.nodes.size()) - 1;
}

}  // namespace

map::CityMap MakeSyntheticCity(const SyntheticCityShape& s) {
    map::CityMap city;
    city.name = "Synthetic";
    const int32_t nx = s.columns + 1, nz = s.rows + 1;
    // Must match the order in which the loops below add nodes, x fastest. With nx = 4, column 1 of
    // row 2 is node 9.
    auto nodeAt = [&](int32_t i, int32_t j) { return j * nx + i; };
    for (int32_t j = 0; j < nz; ++j)
        for (int32_t i = 0; i < nx; ++i)
            AddNode(city, "n" + std::to_string(i) + "_" + std::to_string(j), Vector3(float(i) * s.spacing, 0.0f, float(j) * s.spacing));
    // Roads running east along each row line, then north along each column line.
    std::vector<int32_t> eastRoad(static_cast<size_t>(nz)), northRoad(static_cast<size_t>(nx));
    for (int32_t j = 0; j < nz; ++j) {
        std::vector<int32_t> nodes;
        for (int32_t i = 0; i < nx; ++i) nodes.push_back(nodeAt(i, j));
        // Taken before AddRoad appends, so it is the new road's own index.
        eastRoad[size_t(j)] = int32_t(city.roads.size());
        AddRoad(city, "east" + std::to_string(j), "Jalan Timur " + std::to_string(j + 1), nodes, IsArterial(j, s));
    }
    for (int32_t i = 0; i < nx; ++i) {
        std::vector<int32_t> nodes;
        for (int32_t j = 0; j < nz; ++j) nodes.push_back(nodeAt(i, j));
        northRoad[size_t(i)] = int32_t(city.roads.size());
        AddRoad(city, "north" + std::to_string(i), "Jalan Utara " + std::to_string(i + 1), nodes, IsArterial(i, s));
    }
    for (int32_t j = 0; j < nz; ++j)
        for (int32_t i = 0; i < nx; ++i) {
            map::MapJunction junction;
            junction.node = city.nodes[size_t(nodeAt(i, j))].id;
            junction.position = city.nodes[size_t(nodeAt(i, j))].position;
            junction.roads = {eastRoad[size_t(j)], northRoad[size_t(i)]};
            // Half the wider of the two roads: 7 m if either is an arterial, otherwise 3.75 m.
            junction.radius = std::max(IsArterial(i, s) || IsArterial(j, s) ? kArterialWidth : kStreetWidth, 0.0f) * 0.5f;
            city.junctions.push_back(junction);
        }
    // Blocks to the kerbs of the roads round them, kinds in turn (dense by arterials).
    const map::BlockKind cycle[] = {map::BlockKind::Kampung, map::BlockKind::Shops, map::BlockKind::Park,
                                    map::BlockKind::Dense,   map::BlockKind::Water, map::BlockKind::Kampung,
                                    map::BlockKind::Rail,    map::BlockKind::Shops};
    for (int32_t j = 0; j < s.rows; ++j)
        for (int32_t i = 0; i < s.columns; ++i) {
            auto half = [&](int32_t line) { return (IsArterial(line, s) ? kArterialWidth : kStreetWidth) * 0.5f; };
            const float x0 = float(i) * s.spacing + half(i), x1 = float(i + 1) * s.spacing - half(i + 1);
            const float z0 = float(j) * s.spacing + half(j), z1 = float(j + 1) * s.spacing - half(j + 1);
            map::MapBlock block;
            block.id = "block" + std::to_string(i) + "_" + std::to_string(j);
            block.jsonPath = "/blocks/" + std::to_string(city.blocks.size());
            const bool byArterial = IsArterial(i, s) || IsArterial(i + 1, s) || IsArterial(j, s) || IsArterial(j + 1, s);
            // Block (1, 1) gives 10 % 8 = 2, a park; the multipliers make neighbours differ in
            // both directions.
            const size_t turn = size_t(i * 7 + j * 3) % std::size(cycle);
            // Beside an arterial, blocks with an even i + j become dense and the others keep their
            // turn in the cycle.
            block.kind = byArterial && (i + j) % 2 == 0 ? map::BlockKind::Dense : cycle[turn];
            // The running block count gives each block of the city its own seed; unsigned
            // arithmetic simply wraps for large seeds.
            block.seed = s.seed * 7919u + uint32_t(city.blocks.size());
            block.outline = {Vector2(x0, z0), Vector2(x1, z0), Vector2(x1, z1), Vector2(x0, z1)};
            city.blocks.push_back(std::move(block));
        }
    if (s.flyover && s.rows >= 1) {
        // Across the middle of the first row of blocks, ramps beyond the grid's ends.
        const float z = s.spacing * 0.5f;
        // With 3 columns of 100 m, the flyover runs from -120 to 420 and is level from -30 to 330,
        // so both ramps lie outside the grid.
        const float x0 = -kRampLength - 30.0f, x1 = float(s.columns) * s.spacing + kRampLength + 30.0f;
        const int32_t a = AddNode(city, "flyA", Vector3(x0, 0.0f, z));
        const int32_t b = AddNode(city, "flyB", Vector3(x0 + kRampLength, kFlyoverHeight, z));
        const int32_t c = AddNode(city, "flyC", Vector3(x1 - kRampLength, kFlyoverHeight, z));
        const int32_t d = AddNode(city, "flyD", Vector3(x1, 0.0f, z));
        // AddRoad interpolates height as well as position, so the ramps climb evenly: 9 steps to 7
        // m, about 0.78 m each. No junction lists this road, so nothing cuts it where it passes
        // over the streets.
        AddRoad(city, "flyover", "Jalan Layang", {a, b, c, d}, true);
        city.roads.back().oneWay = false;
    }
    return city;
}

}  // namespace game::city
