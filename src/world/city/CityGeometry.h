#pragma once
// The city's visible and solid ground, built from a map under one root
// object: road surfaces with lane markings, kerbs and pavements, junction
// surfaces, flyover decks and pillars, the buildings and scenery of each block
// grown from its seed, street lamps and trees (placed ones and those along
// the roads), and static colliders for everything a bus can drive on or hit.
// Static geometry is merged per chunk so draw calls stay few.
//
// Deterministic: the same map builds the same objects and meshes. The work
// is split into pieces so a staged scene build spreads it over frames.
#include <cstdint>
#include <memory>

namespace eng { class GameObject; }
namespace game::map { struct CityMap; }

namespace game::city {

class CityGeometry {
public:
    // The layer of trees, lamps and other small things, which drop out beyond a few hundred metres.
    static constexpr int kDetailLayer = 9;

    // `map` must outlive this object; everything is made under `root`.
    CityGeometry(const map::CityMap& map, eng::GameObject& root);
    ~CityGeometry();
    CityGeometry(const CityGeometry&) = delete;
    CityGeometry& operator=(const CityGeometry&) = delete;

    // Builds the next piece (each well inside a frame's load budget); false
    // once everything is built.
    bool BuildNext();
    // 0 before the first piece, 1 when done.
    float progress() const;

    // What the build has made so far, for checks and benchmarks.
    struct Stats {
        int32_t pieces = 0;
        size_t largestPiece = 0;     // vertices made by the largest single piece
        int32_t chunks = 0;
        int32_t renderers = 0;
        int32_t colliders = 0;
        int32_t plants = 0;          // trees and lamps made
        size_t triangles = 0;
        size_t flatTriangles = 0;      // roads, pavements, yards, water
        size_t standingTriangles = 0;  // buildings, pillars
        size_t detailTriangles = 0;    // trees, lamps (drawn as instances), sleepers
        size_t solidTriangles = 0;     // in the colliders
        uint64_t meshHash = 0;       // of every mesh made, in build order
    };
    const Stats& stats() const;

private:
    struct Work;
    std::unique_ptr<Work> work_;
};

}  // namespace game::city
