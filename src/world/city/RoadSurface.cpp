#include "world/city/RoadSurface.h"

#include <algorithm>
#include <cmath>

#include "world/city/CityRandom.h"
#include "world/city/GroundStyle.h"
#include "world/city/Polyline.h"
#include "world/city/Scenery.h"

namespace game::city {

using eng::Vector2;
using eng::Vector3;

namespace {

constexpr float kEdgeLineInset = 0.35f;
constexpr float kLineWidth = 0.15f;
constexpr float kDoubleLineGap = 0.18f;   // each yellow line's centre from the road's centre
constexpr float kDash = 3.0f;
constexpr float kDashPeriod = 8.0f;
constexpr float kDeckDepth = 0.9f;        // deck slab below its driving surface
constexpr float kParapetHeight = 0.9f;
constexpr float kParapetWidth = 0.35f;
constexpr float kPillarSpacing = 24.0f;
constexpr float kPillarSide = 1.4f;
constexpr float kMinPillarHeight = 2.5f;  // lower decks rest on a solid ramp wall
constexpr float kTreeSpacing = 18.0f;
constexpr float kLampSpacing = 32.0f;
constexpr float kEndClearance = 5.0f;     // no tree or lamp this close to a stretch's ends

bool Raised(const Vector3& p) { return p.y > heights::kRoad; }

void Markings(const map::MapRoad& road, const RoadShape& shape, const std::vector<Vector3>& line,
              const std::vector<Vector2>& miters, const BufferAt& at) {
    const float hw = shape.halfWidth;
    const float rise = heights::kMarking;
    const float half = kLineWidth * 0.5f;
    if (road.kind == map::RoadKind::Alley) return;  // kampung lanes go unpainted
    for (float side : {-1.0f, 1.0f}) {
        const float edge = side * (hw - kEdgeLineInset);
        Ribbon(at, line, miters, edge - half, edge + half, rise, palette::kPaintWhite);
    }
    const int lanes = std::max(1, road.lanesPerDirection);
    if (road.oneWay) {
        for (int k = 1; k < lanes; ++k)
            Dashes(at, line, -hw + 2.0f * hw * float(k) / float(lanes), kLineWidth, kDash, kDashPeriod, rise,
                   palette::kPaintWhite);
        return;
    }
    if (road.kind == map::RoadKind::Arterial || road.kind == map::RoadKind::Toll) {
        for (float side : {-1.0f, 1.0f}) {
            const float c = side * kDoubleLineGap;
            Ribbon(at, line, miters, c - half * 0.8f, c + half * 0.8f, rise, palette::kPaintYellow);
        }
    } else {
        Dashes(at, line, 0.0f, kLineWidth, kDash, kDashPeriod, rise, palette::kPaintWhite);
    }
    for (int k = 1; k < lanes; ++k)
        for (float side : {-1.0f, 1.0f})
            Dashes(at, line, side * hw * float(k) / float(lanes), kLineWidth, kDash, kDashPeriod, rise,
                   palette::kPaintWhite);
}

// Raised pavements both sides, their kerbs facing the road, solid for the bus.
void Pavements(const RoadShape& shape, const std::vector<Vector3>& line, const std::vector<Vector2>& miters,
               size_t i, ChunkGrid& grid) {
    const float hw = shape.halfWidth, pw = shape.pavement;
    Chunk& chunk = grid.At((line[i] + line[i + 1]) * 0.5f);
    for (float side : {-1.0f, 1.0f}) {
        auto at = [&](size_t k, float off, float rise) {
            return line[k] + Vector3(miters[k].x * off * side, rise, miters[k].y * off * side);
        };
        const Vector3 in0 = at(i, hw, 0.0f), in1 = at(i + 1, hw, 0.0f);
        const Vector3 out0 = at(i, hw + pw, 0.0f), out1 = at(i + 1, hw + pw, 0.0f);
        const float base = std::min(line[i].y, line[i + 1].y);
        const float top = base + heights::kPavement;
        const Vector3 up(0.0f, heights::kPavement, 0.0f);
        // The left pavement's inner edge runs along the road with the road on its right.
        if (side > 0.0f) {
            chunk.ground.Quad(out0 + up, out1 + up, in1 + up, in0 + up, palette::kPavement);
            chunk.ground.Wall(in1, in0, base, top, palette::kKerb);
            chunk.ground.Wall(out0, out1, 0.0f, top, palette::kKerb);
            chunk.solid.Wall(in1, in0, base, top);
        } else {
            chunk.ground.Quad(in0 + up, in1 + up, out1 + up, out0 + up, palette::kPavement);
            chunk.ground.Wall(in0, in1, base, top, palette::kKerb);
            chunk.ground.Wall(out1, out0, 0.0f, top, palette::kKerb);
            chunk.solid.Wall(in0, in1, base, top);
        }
        chunk.solid.Quad(in0 + up, in1 + up, out1 + up, out0 + up);
    }
}

// A deck slab with parapets; pillars stand under it where it is high enough.
void Deck(const RoadShape& shape, const std::vector<Vector3>& line, const std::vector<Vector2>& miters, size_t i,
          ChunkGrid& grid) {
    const float hw = shape.halfWidth;
    Chunk& chunk = grid.At((line[i] + line[i + 1]) * 0.5f);
    auto at = [&](size_t k, float off, float rise) {
        return line[k] + Vector3(miters[k].x * off, rise, miters[k].y * off);
    };
    const float rise = heights::kRoad;
    // The driving surface is solid; the painted surface is drawn by the stretch.
    chunk.solid.Quad(at(i, hw, rise), at(i + 1, hw, rise), at(i + 1, -hw, rise), at(i, -hw, rise));
    for (float side : {-1.0f, 1.0f}) {
        const float inner = side * hw, outer = side * (hw + kParapetWidth);
        const Vector3 a0 = at(i, inner, rise), a1 = at(i + 1, inner, rise);
        const Vector3 b0 = at(i, outer, rise), b1 = at(i + 1, outer, rise);
        const float bottom0 = std::max(0.0f, line[i].y - kDeckDepth), bottom1 = std::max(0.0f, line[i + 1].y - kDeckDepth);
        const Vector3 lift(0.0f, kParapetHeight, 0.0f);
        // The parapet: inner face towards the road, its top, the outer face down to the slab's underside.
        if (side > 0.0f) {
            chunk.ground.Quad(a0, a0 + lift, a1 + lift, a1, palette::kConcrete);
            chunk.ground.Quad(a0 + lift, b0 + lift, b1 + lift, a1 + lift, palette::kConcrete);
            chunk.ground.Quad(b1 + lift, b0 + lift, Vector3(b0.x, bottom0, b0.z), Vector3(b1.x, bottom1, b1.z),
                              palette::kDeckSide);
            chunk.solid.Quad(a0, a0 + lift, a1 + lift, a1);
        } else {
            chunk.ground.Quad(a1, a1 + lift, a0 + lift, a0, palette::kConcrete);
            chunk.ground.Quad(a1 + lift, b1 + lift, b0 + lift, a0 + lift, palette::kConcrete);
            chunk.ground.Quad(b0 + lift, b1 + lift, Vector3(b1.x, bottom1, b1.z), Vector3(b0.x, bottom0, b0.z),
                              palette::kDeckSide);
            chunk.solid.Quad(a1, a1 + lift, a0 + lift, a0);
        }
    }
    // The underside, seen from the street below.
    const float depth = kDeckDepth;
    const Vector3 l0 = at(i, hw + kParapetWidth, 0.0f), l1 = at(i + 1, hw + kParapetWidth, 0.0f);
    const Vector3 r0 = at(i, -hw - kParapetWidth, 0.0f), r1 = at(i + 1, -hw - kParapetWidth, 0.0f);
    auto under = [&](Vector3 p) { return Vector3(p.x, std::max(0.0f, p.y - depth), p.z); };
    chunk.ground.Quad(under(r0), under(r1), under(l1), under(l0), palette::kDeckSide);
}

// Pillars stand where the deck is high enough, never on the streets it crosses.
// `from` is how far along the road the stretch starts: pillars keep their spacing across stretches.
void Pillars(const RoadShape& shape, int32_t index, const RoadLayout& layout, const std::vector<Vector3>& line,
             float from, ChunkGrid& grid) {
    const std::vector<float> along = AlongLengths(line);
    const float length = along.back();
    for (float s = std::ceil(from / kPillarSpacing) * kPillarSpacing - from; s < length; s += kPillarSpacing) {
        Vector2 dir;
        const Vector3 p = PointAt(line, along, s, &dir);
        const float height = p.y - kDeckDepth;
        if (height < kMinPillarHeight || layout.OnGroundRoad(Ground(p), index)) continue;
        Chunk& chunk = grid.At(p);
        const eng::Matrix4 frame = GroundFrame(Vector3(p.x, 0.0f, p.z), dir);
        const Vector3 column(0.0f, height * 0.5f, 0.0f), columnSize(kPillarSide, height, kPillarSide);
        MeshBuffer& standing = chunk.Standing(p.x, p.z);
        standing.Box(frame, column, columnSize, palette::kConcrete);
        chunk.solid.Box(frame, column, columnSize);
        // The crosshead the deck rests on.
        const float capHeight = 0.8f;
        standing.Box(frame, Vector3(0.0f, height - capHeight * 0.5f, 0.0f),
                         Vector3(shape.halfWidth * 1.6f, capHeight, kPillarSide * 1.2f), palette::kDeckSide);
    }
}

// Trees and lamps along the pavements, spaced by distance along the whole road (so
// stretches join up), kept off the corners where other roads meet this one.
void StreetTrees(const map::MapRoad& road, int32_t index, const RoadLayout& layout, float from, float to,
                 ChunkGrid& grid) {
    const RoadShape& shape = layout.shapes()[size_t(index)];
    if (shape.pavement < 2.0f) return;
    const bool arterial = road.kind == map::RoadKind::Arterial;
    const uint32_t roadSeed = HashText(road.id.c_str());
    // Every `spacing` metres from `phase` (a share of it) along, `offset` to the left.
    auto place = [&](float spacing, float phase, float offset, float jitter, auto plant) {
        for (float k = std::floor(from / spacing) - 1.0f; k * spacing < to; k += 1.0f) {
            CityRandom random(roadSeed + uint32_t(int32_t(k)) * 7919u + uint32_t(offset > 0.0f));
            const float s = (k + phase) * spacing + random.Range(-jitter, jitter) * spacing;
            if (s < from || s >= to) continue;
            Vector2 dir;
            const Vector3 c = PointAt(shape.points, shape.along, s, &dir);
            if (Raised(c)) continue;
            const Vector2 left = LeftOf(dir);
            const Vector2 spot = Ground(c) + left * offset;
            if (layout.OnGroundRoad(spot, index, kEndClearance)) continue;
            plant(Vector3(spot.x, heights::kPavement, spot.y), left, random);
        }
    };
    for (float side : {-1.0f, 1.0f}) {
        place(kTreeSpacing, 0.0f, side * (shape.halfWidth + shape.pavement * 0.62f), 0.2f,
              [&](const Vector3& spot, Vector2, CityRandom& random) {
                  Plant(grid, TreeKind(roadSeed + uint32_t(side > 0), arterial), int(random.Next() % 2), spot,
                        random.Range(0.0f, 360.0f));
              });
        // Lamps at the kerb, their arms reaching over the road: both sides of an arterial,
        // staggered; one side of a street.
        if (!arterial && (road.kind != map::RoadKind::Street || side > 0.0f)) continue;
        const float spacing = arterial ? kLampSpacing : kLampSpacing * 1.5f;
        place(spacing, side > 0.0f ? 0.5f : 0.0f, side * (shape.halfWidth + 0.45f), 0.0f,
              [&](const Vector3& spot, Vector2 left, CityRandom&) {
                  const Vector2 towardRoad = -left * side;
                  Plant(grid, models::StreetKind::StreetLamp, 0, spot,
                        std::atan2(towardRoad.x, towardRoad.y) * eng::Rad2Deg);
              });
    }
}

}  // namespace

void BuildRoadStretch(const map::MapRoad& road, int32_t index, const RoadLayout& layout, float from, float to,
                      ChunkGrid& grid) {
    const RoadShape& shape = layout.shapes()[size_t(index)];
    const std::vector<Vector3> line = Slice(shape.points, shape.along, from, to);
    if (line.size() < 2) return;
    const std::vector<Vector2> miters = Miters(line);
    const BufferAt at = [&grid](const Vector3& p) -> MeshBuffer& { return grid.At(p).ground; };
    const float hw = shape.halfWidth;
    Ribbon(at, line, miters, -hw, hw, heights::kRoad, palette::kAsphalt);
    Markings(road, shape, line, miters, at);
    bool anyRaised = false;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        if (Raised(line[i]) || Raised(line[i + 1])) {
            Deck(shape, line, miters, i, grid);
            anyRaised = true;
        } else if (shape.pavement > 0.0f) {
            Pavements(shape, line, miters, i, grid);
        }
    }
    if (anyRaised) Pillars(shape, index, layout, line, from, grid);
    StreetTrees(road, index, layout, from, to, grid);
}

}  // namespace game::city
