/*
 * Turns a map block into a list of things to build, and later builds each of them into the chunk
 * grid. PlanBlock tidies the outline into an anticlockwise ring, then runs the fillers chosen by
 * the block's kind, which append items to one BlockPlan. Buildings go through Placer, which tests
 * a lot against the outline, the roads and the lots already taken, so whatever is placed first has
 * first claim on the ground. The fillers share one random source seeded by the block, so an extra
 * draw or a changed order shifts what follows. BuildBlockItem needs only the item and the grid,
 * not the plan.
 */
#include "world/city/BlockFiller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "world/city/CityRandom.h"
#include "world/city/GroundStyle.h"
#include "world/city/Polyline.h"
#include "world/city/Scenery.h"
#include "world/models/Palette.h"

namespace game::city {

using eng::Vector2;
using eng::Vector3;

namespace {

constexpr size_t kMaxOutlinePoints = 512;
constexpr float kMinArea = 4.0f;          // square metres
constexpr float kKerbGap = 0.4f;          // buildings keep this far behind the pavement
constexpr float kMaxSetback = 24.0f;      // a street edge this far from any pavement is treated as a back edge
constexpr float kTrackSpacing = 4.5f;     // between the two tracks' centres
constexpr float kTrackPiece = 60.0f;      // track built per item
constexpr float kBankWidth = 3.0f;
constexpr float kBankHeight = 0.45f;
constexpr float kWaterLevel = 0.02f;

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Half the sum of the edges' cross products: positive for an anticlockwise outline, negative for a
// clockwise one. The unit square (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1.
float SignedArea(const std::vector<Vector2>& p) {
    float a = 0.0f;
    for (size_t i = 0; i < p.size(); ++i) a += Cross(p[i], p[(i + 1) % p.size()]);
    return a * 0.5f;
}

// True only for a proper crossing, where each segment has its ends strictly on both sides of the
// other. Segments that merely touch, share an end or lie along one line give a zero product and do
// not count.
bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    const float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
    const float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
    return ((d1 > 0.0f) != (d2 > 0.0f)) && ((d3 > 0.0f) != (d4 > 0.0f)) && d1 != 0.0f && d2 != 0.0f && d3 != 0.0f &&
           d4 != 0.0f;
}

bool SelfCrossing(const std::vector<Vector2>& p) {
    const size_t n = p.size();
    // Starting at i + 2 leaves out the next edge, which shares a point with this one.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    return false;
}

bool EdgesCross(const std::vector<Vector2>& polygon, Vector2 a, Vector2 b) {
    for (size_t i = 0; i < polygon.size(); ++i)
        if (SegmentsCross(a, b, polygon[i], polygon[(i + 1) % polygon.size()])) return true;
    return false;
}

// The lots are apart as soon as one axis shows at least `gap` between their shadows: with a gap of
// 1, shadows 0..5 and 6..11 are apart, 0..5 and 5.5..11 are not. The gap is measured along the
// axes, so two parallel lots set off diagonally by 0.8 each way still count as overlapping.
bool Overlap(const BuildingLot& a, const BuildingLot& b, float gap) {
    // Separating axes of two rectangles on the ground.
    const auto ca = Corners(a), cb = Corners(b);
    const Vector2 axes[] = {ca[1] - ca[0], ca[3] - ca[0], cb[1] - cb[0], cb[3] - cb[0]};
    for (Vector2 axis : axes) {
        const float len = glm::length(axis);
        // A lot without width or depth gives an axis of no length, which cannot be normalised.
        if (len < 1e-6f) continue;
        axis /= len;
        float aLo = 1e30f, aHi = -1e30f, bLo = 1e30f, bHi = -1e30f;
        for (Vector2 p : ca) aLo = std::min(aLo, glm::dot(p, axis)), aHi = std::max(aHi, glm::dot(p, axis));
        for (Vector2 p : cb) bLo = std::min(bLo, glm::dot(p, axis)), bHi = std::max(bHi, glm::dot(p, axis));
        if (aHi + gap <= bLo || bHi + gap <= aLo) return false;
    }
    return true;
}

// Half a lot's diagonal: lots whose circles stand apart cannot touch.
float Reach(const BuildingLot& lot) { return 0.5f * std::sqrt(lot.width * lot.width + lot.depth * lot.depth); }

// Holds references to PlanBlock's own locals, so it must not outlive that call. `reaches` runs
// parallel to plan.lots and Fits indexes both with one number, so a lot must be added through
// Place.
struct Placer {
    const std::vector<Vector2>& outline;
    const RoadLayout& roads;
    BlockPlan& plan;
    CityRandom& random;
    float gap = 1.0f;
    std::vector<float> reaches{};  // of plan.lots, so most pairs of a big block are passed over at a glance

    // Clearance is tested at the corners and the centre only.
    bool Fits(const BuildingLot& lot) const {
        const auto corners = Corners(lot);
        for (size_t i = 0; i < 4; ++i) {
            if (!Inside(outline, corners[i])) return false;
            if (roads.Clearance(corners[i]) < kKerbGap) return false;
            // In an outline with a notch all four corners can be inside while a side of the lot
            // cuts across the notch, so the sides are tested too.
            if (EdgesCross(outline, corners[i], corners[(i + 1) % 4])) return false;
        }
        if (roads.Clearance(lot.centre) < kKerbGap) return false;
        const float reach = Reach(lot) + gap;
        for (size_t i = 0; i < plan.lots.size(); ++i) {
            const Vector2 apart = lot.centre - plan.lots[i].centre;
            const float touch = reach + reaches[i];
            // Circles further apart than the gap leave at least that gap between the lots, so the
            // costlier test can be skipped. A 6 by 8 lot reaches 5 m; two of them with a gap of 1
            // are passed over beyond 11 m, compared as squares to avoid a root.
            if (glm::dot(apart, apart) > touch * touch) continue;
            if (Overlap(lot, plan.lots[i], gap)) return false;
        }
        return true;
    }
    // A refused lot leaves the plan untouched and draws no seed.
    bool Place(BuildingStyle style, const BuildingLot& lot) {
        if (!Fits(lot)) return false;
        BlockItem item;
        item.kind = BlockItem::Kind::Building;
        item.style = style;
        item.lot = lot;
        item.seed = random.Next();
        plan.items.push_back(item);
        plan.lots.push_back(lot);
        reaches.push_back(Reach(lot));
        return true;
    }
};

struct Sizes {
    float widthLo, widthHi, depthLo, depthHi, gapLo, gapHi;
};

// Ranges in metres, in the order width, depth, gap. The gap is the space left along the street
// between neighbours, so only EdgeRows uses it; InteriorBuildings spaces its lots by a grid.
Sizes SizesOf(BuildingStyle style) {
    switch (style) {
    case BuildingStyle::ShopHouse: return {4.5f, 6.0f, 12.0f, 16.0f, 0.0f, 0.05f};
    case BuildingStyle::Shop: return {5.0f, 8.0f, 9.0f, 13.0f, 0.0f, 0.6f};
    case BuildingStyle::Tower: return {16.0f, 26.0f, 14.0f, 22.0f, 3.0f, 8.0f};
    case BuildingStyle::MidRise: return {12.0f, 20.0f, 12.0f, 18.0f, 2.0f, 5.0f};
    case BuildingStyle::KampungHouse: return {4.5f, 7.0f, 5.5f, 8.0f, 1.0f, 1.6f};
    case BuildingStyle::Warehouse: return {12.0f, 20.0f, 14.0f, 22.0f, 2.0f, 4.0f};
    }
    return {5.0f, 6.0f, 8.0f, 10.0f, 1.0f, 2.0f};
}

// How far in from the edge the street front stands: just behind the pavement.
float Setback(const RoadLayout& roads, Vector2 a, Vector2 b, Vector2 inward) {
    // Moves inward in half-metre steps until three sample points along the edge all clear the
    // pavement. A pavement reaching a straight 2 m into the block gives 2.5, as 2.0 would leave
    // less than the 0.4 m kerb gap. The result is -1 when even 24 m is not enough.
    for (float s = 0.5f; s <= kMaxSetback; s += 0.5f) {
        bool clear = true;
        for (float t : {0.15f, 0.5f, 0.85f})
            if (roads.Clearance(a + (b - a) * t + inward * s) < kKerbGap) clear = false;
        if (clear) return s;
    }
    return -1.0f;
}

// Rows of buildings facing out along every edge of the block.
void EdgeRows(Placer& placer, map::BlockKind kind) {
    const auto& outline = placer.outline;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
        const float length = glm::length(b - a);
        // The narrowest lot in use here is 4.5 m and the row starts 0.5 m along, so a shorter edge
        // could hold nothing.
        if (length < 5.0f) continue;
        const Vector2 dir = (b - a) / length, inward = LeftOf(dir);
        const float setback = Setback(placer.roads, a, b, inward);
        if (setback < 0.0f) continue;
        // The road is looked for from the middle of the building front, and the search radius
        // grows with the setback. A negative index means no road, which counts as not arterial.
        const int32_t road = placer.roads.NearestRoad(a + (b - a) * 0.5f + inward * setback, setback + 25.0f);
        const bool onArterial = road >= 0 && placer.roads.shapes()[size_t(road)].halfWidth >= 5.0f;
        BuildingStyle style = BuildingStyle::ShopHouse;
        switch (kind) {
        case map::BlockKind::Dense: style = onArterial ? BuildingStyle::Tower : BuildingStyle::ShopHouse; break;
        case map::BlockKind::Shops: style = BuildingStyle::Shop; break;
        case map::BlockKind::Kampung: style = BuildingStyle::KampungHouse; break;
        default: return;
        }
        const Sizes sizes = SizesOf(style);
        // A row of shop-houses shares one depth, as they are built together.
        float rowDepth = placer.random.Range(sizes.depthLo, sizes.depthHi);
        for (float t = 0.5f; t < length;) {
            const float w = placer.random.Range(sizes.widthLo, sizes.widthHi);
            // A width that overruns the edge ends the row; no narrower one is tried.
            if (t + w > length) break;
            if (style != BuildingStyle::ShopHouse) rowDepth = placer.random.Range(sizes.depthLo, sizes.depthHi);
            BuildingLot lot;
            lot.forward = -inward;
            lot.width = w;
            lot.depth = rowDepth;
            // The lot's centre is half a width along and half a depth in, which puts its front on
            // the setback line: t = 0.5 and w = 6 give a centre 3.5 m along the edge.
            lot.centre = a + dir * (t + w * 0.5f) + inward * (setback + rowDepth * 0.5f);
            if (!placer.Place(style, lot)) {
                // A second try at 0.6 of the depth, for places where the back hits something. The
                // centre is worked out again so that the front stays in line: a depth of 10
                // becomes 6, and the centre moves from 5 to 3 m behind the setback.
                lot.depth = rowDepth * 0.6f;
                lot.centre = a + dir * (t + w * 0.5f) + inward * (setback + lot.depth * 0.5f);
                placer.Place(style, lot);
            }
            // The row moves on whether or not a building was placed, so a refused lot leaves an
            // opening.
            t += w + placer.random.Range(sizes.gapLo, sizes.gapHi);
        }
    }
}

// The block's own axes: along its longest edge and across it.
void Axes(const std::vector<Vector2>& outline, Vector2& along, Vector2& across) {
    // Starting below zero makes the first edge count whatever its length; of equally long edges
    // the first wins. Both results are unit vectors at right angles, which Scatter and Rail rely
    // on to rebuild a point as u * a + v * b.
    float best = -1.0f;
    along = {1.0f, 0.0f};
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vector2 e = outline[(i + 1) % outline.size()] - outline[i];
        const float len = glm::length(e);
        if (len > best) best = len, along = e / std::max(len, 1e-6f);
    }
    across = LeftOf(along);
}

void Extent(const std::vector<Vector2>& outline, Vector2 axis, float& lo, float& hi) {
    lo = 1e30f, hi = -1e30f;
    for (Vector2 p : outline) lo = std::min(lo, glm::dot(p, axis)), hi = std::max(hi, glm::dot(p, axis));
}

// Jittered grid points over the block, in its own axes.
template <typename Visit>
void Scatter(const std::vector<Vector2>& outline, float spacing, CityRandom& random, Visit visit) {
    Vector2 u, v;
    Axes(outline, u, v);
    float u0, u1, v0, v1;
    Extent(outline, u, u0, u1);
    Extent(outline, v, v0, v1);
    // Points start at the cell centres and move by up to 0.3 of the spacing each way, so
    // neighbours in a row stay at least 0.4 of it apart: with a spacing of 10, the points 5 and 15
    // can come no closer than 8 and 12.
    for (float a = u0 + spacing * 0.5f; a < u1; a += spacing)
        for (float b = v0 + spacing * 0.5f; b < v1; b += spacing) {
            // The jitter is drawn before the inside test, so points that fall outside the block
            // use up random numbers as well.
            const Vector2 p = u * (a + random.Range(-0.3f, 0.3f) * spacing) + v * (b + random.Range(-0.3f, 0.3f) * spacing);
            if (Inside(outline, p)) visit(p, u, v);
        }
}

void InteriorBuildings(Placer& placer, BuildingStyle style, float spacing) {
    const Sizes sizes = SizesOf(style);
    Scatter(placer.outline, spacing, placer.random, [&](Vector2 p, Vector2 u, Vector2 v) {
        BuildingLot lot;
        lot.centre = p;
        lot.width = placer.random.Range(sizes.widthLo, sizes.widthHi);
        lot.depth = placer.random.Range(sizes.depthLo, sizes.depthHi);
        // Half the lots face v, a quarter u and a quarter -v. The second draw is made only when
        // the first fails.
        lot.forward = placer.random.Chance(0.5f) ? v : (placer.random.Chance(0.5f) ? u : -v);
        placer.Place(style, lot);
    });
}

std::vector<Vector3> Lifted(const std::vector<Vector2>& outline, float y) {
    std::vector<Vector3> out;
    out.reserve(outline.size());
    // The plan's y is the world's z; height goes in between.
    for (Vector2 p : outline) out.emplace_back(p.x, y, p.y);
    return out;
}

void AddGround(BlockPlan& plan, const std::vector<Vector2>& outline, const eng::Color& color) {
    BlockItem item;
    item.kind = BlockItem::Kind::Ground;
    item.points = Lifted(outline, heights::kBlockGround);
    item.color = color;
    item.cost = 0.5f;
    plan.items.push_back(std::move(item));
}

// Must run after the buildings, since it keeps clear of the lots planned so far. Trees are not
// entered as lots, so a building placed later would not avoid them.
void Trees(Placer& placer, float spacing, float keepOff) {
    Scatter(placer.outline, spacing, placer.random, [&](Vector2 p, Vector2, Vector2) {
        if (placer.roads.Clearance(p) < keepOff) return;
        // Half of width plus depth is never less than half the diagonal, so a tree stands at least
        // 2 m from the walls on every side. A 6 by 8 lot keeps trees 9 m from its centre.
        for (const BuildingLot& lot : placer.plan.lots)
            if (glm::length(lot.centre - p) < (lot.width + lot.depth) * 0.5f + 2.0f) return;
        BlockItem item;
        item.kind = BlockItem::Kind::Tree;
        item.points = {Vector3(p.x, heights::kBlockGround, p.y)};
        item.seed = placer.random.Next();
        item.cost = 1.0f;  // a tree model is as many triangles as a small house
        placer.plan.items.push_back(std::move(item));
    });
}

// A path through the block's middle along `axis`, cut where it leaves the block.
void Path(BlockPlan& plan, const std::vector<Vector2>& outline, Vector2 centre, Vector2 axis) {
    // Walks in 1 m steps while the next step is still inside, so an outline 12.4 m away gives 12.
    // It stops at the first exit, so in a bent block the path covers only the stretch around the
    // centre. The 2000 m limit bounds the walk.
    auto reach = [&](Vector2 dir) {
        float t = 0.0f;
        while (t < 2000.0f && Inside(outline, centre + dir * (t + 1.0f))) t += 1.0f;
        return t;
    };
    const float ahead = reach(axis), behind = reach(-axis);
    if (ahead + behind < 4.0f) return;
    BlockItem item;
    item.kind = BlockItem::Kind::Path;
    const Vector2 a = centre - axis * behind, b = centre + axis * ahead;
    item.points = {Vector3(a.x, heights::kBlockGround, a.y), Vector3(b.x, heights::kBlockGround, b.y)};
    item.color = palette::kPath;
    item.cost = 0.2f;
    plan.items.push_back(std::move(item));
}

// The mean of the corners, not of the area, so it leans towards closely spaced points and can lie
// outside a bent outline. The outline must not be empty.
Vector2 Centroid(const std::vector<Vector2>& p) {
    Vector2 c(0.0f);
    for (Vector2 q : p) c += q;
    return c / float(p.size());
}

// The outline moved in by `inset`; empty when that turns it inside out.
std::vector<Vector2> Inset(const std::vector<Vector2>& outline, float inset) {
    // Each corner yields exactly one point in the same order, which BuildWater needs to pair the
    // two rings.
    std::vector<Vector2> out;
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        // Neighbouring points must differ, or the normalised edge is undefined; PlanBlock has
        // already dropped repeats.
        const Vector2 prev = glm::normalize(outline[i] - outline[(i + n - 1) % n]);
        const Vector2 next = glm::normalize(outline[(i + 1) % n] - outline[i]);
        Vector2 m = LeftOf(prev) + LeftOf(next);
        const float len = glm::length(m);
        // Where the outline doubles back on itself the two normals cancel out, and the next edge's
        // normal stands in.
        m = len > 1e-4f ? m / len : LeftOf(next);
        // A corner has to move further than its edges: at a right angle the scale is 1.414, so an
        // inset of 3 moves the corner 4.24 m. Sharp corners would shoot far away, so the scale
        // stops at 3.
        const float scale = std::min(1.0f / std::max(glm::dot(m, LeftOf(next)), 0.3f), 3.0f);
        out.push_back(outline[i] + m * inset * scale);
    }
    if (SignedArea(out) <= kMinArea || SelfCrossing(out)) return {};
    return out;
}

void Rail(Placer& placer) {
    Vector2 u, v;
    Axes(placer.outline, u, v);
    float u0, u1, v0, v1;
    Extent(placer.outline, u, u0, u1);
    Extent(placer.outline, v, v0, v1);
    const float middle = (v0 + v1) * 0.5f;
    // The tracks run 2.25 m to either side of the block's middle line, parallel to its longest
    // edge.
    for (float side : {-0.5f, 0.5f}) {
        const float offset = middle + side * kTrackSpacing;
        // The stretch of the line that lies in the block.
        float from = u1, to = u0;
        // `from` and `to` start the wrong way round, so a line that never meets the block leaves
        // nothing for the loop below.
        for (float a = u0; a <= u1; a += 1.0f)
            if (Inside(placer.outline, u * a + v * offset) && placer.roads.Clearance(u * a + v * offset) > 0.0f) {
                from = std::min(from, a);
                to = std::max(to, a);
            }
        // Each piece goes whole into the chunk at its midpoint, so cutting the line spreads it
        // over the grid. A stretch of 150 m becomes pieces of 60, 60 and 30; a remainder of 1 m or
        // less is left off.
        for (float a = from; a + 1.0f < to; a += kTrackPiece) {
            const float b = std::min(to, a + kTrackPiece);
            BlockItem item;
            item.kind = BlockItem::Kind::Track;
            const Vector2 p = u * a + v * offset, q = u * b + v * offset;
            item.points = {Vector3(p.x, 0.0f, p.y), Vector3(q.x, 0.0f, q.y)};
            item.cost = 2.0f;
            placer.plan.items.push_back(std::move(item));
        }
    }
}

void BuildTrack(const BlockItem& item, ChunkGrid& grid) {
    const Vector3 a = item.points[0], b = item.points[1];
    const Vector2 d = Ground(b) - Ground(a);
    const float length = glm::length(d);
    if (length < 0.5f) return;
    const Vector3 mid = (a + b) * 0.5f;
    Chunk& chunk = grid.At(mid);
    // The frame's z axis runs along the track, with its origin midway, so lengths below go from
    // -length / 2 to length / 2.
    const eng::Matrix4 frame = GroundFrame(Vector3(mid.x, 0.0f, mid.z), d);
    constexpr float kBed = 0.35f, kGauge = 1.435f;
    chunk.ground.Box(frame, Vector3(0.0f, kBed * 0.5f, 0.0f), Vector3(3.6f, kBed, length), palette::kBallast);
    // Only the ballast bed is solid; rails and sleepers are just drawn.
    chunk.solid.Box(frame, Vector3(0.0f, kBed * 0.5f, 0.0f), Vector3(3.6f, kBed, length));
    for (float side : {-0.5f, 0.5f})
        chunk.ground.Box(frame, Vector3(side * kGauge, kBed + 0.22f, 0.0f), Vector3(0.08f, 0.14f, length), palette::kRail);
    // The parts are stacked by height: the bed ends at 0.35, sleepers fill 0.35 to 0.51, and rails
    // 0.50 to 0.64, sunk 1 cm into the sleepers.
    MeshBuffer& sleepers = chunk.Detail(models::Palette::Flat(), mid.x, mid.z);
    // Starting half a spacing from the end, a 60 m piece gets 86 sleepers, from -29.65 to 29.85.
    for (float z = -length * 0.5f + 0.35f; z < length * 0.5f; z += 0.7f)
        sleepers.Box(frame, Vector3(0.0f, kBed + 0.08f, z), Vector3(2.5f, 0.16f, 0.26f), palette::kSleeper);
}

void BuildWater(const BlockItem& item, ChunkGrid& grid) {
    // points: the outline then the water's edge, the same count each.
    const size_t n = item.points.size() / 2;
    // The whole basin goes into the chunk of its first outline point, however far it extends.
    Chunk& chunk = grid.At(item.points[0]);
    std::vector<Vector3> water(item.points.begin() + long(n), item.points.end());
    for (Vector3& p : water) p.y = kWaterLevel;
    chunk.ground.UpPolygon(water, palette::kWater);
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        const Vector3 o0 = item.points[i], o1 = item.points[j], w0 = item.points[n + i], w1 = item.points[n + j];
        const Vector3 up(0.0f, kBankHeight, 0.0f);
        // The flat top of the bank between the outer and inner edge, as two triangles; the heights
        // stored in the points are ignored.
        const Vector3 top[] = {Vector3(o0.x, 0, o0.z) + up, Vector3(o1.x, 0, o1.z) + up, Vector3(w1.x, 0, w1.z) + up,
                               Vector3(w0.x, 0, w0.z) + up};
        chunk.ground.UpTriangle(top[0], top[1], top[2], palette::kConcrete);
        chunk.ground.UpTriangle(top[0], top[2], top[3], palette::kConcrete);
        chunk.solid.Triangle(top[0], top[1], top[2]);
        chunk.solid.Triangle(top[0], top[2], top[3]);
        // Outline anticlockwise: outward is to the right, the water to the left of the inner edge.
        chunk.ground.Wall(o1, o0, 0.0f, kBankHeight, palette::kKerb);
        chunk.solid.Wall(o1, o0, 0.0f, kBankHeight);
        // The drawn wall starts 1 cm below the water so that no slit shows at the waterline.
        chunk.ground.Wall(w0, w1, kWaterLevel - 0.01f, kBankHeight, palette::kDeckSide);
        // The solid wall ends at 1.05, which is 0.6 above the bank that is drawn.
        chunk.solid.Wall(w0, w1, 0.0f, kBankHeight + 0.6f);  // keeps buses out of the canal
    }
}

}  // namespace

// Counts the edges met by a ray towards +x; an odd count means inside. The uneven comparison
// counts a corner shared by two edges properly and skips level edges, so the division never has a
// zero divisor. Points exactly on the outline can fall either way, and an empty polygon contains
// nothing.
bool Inside(const std::vector<Vector2>& polygon, Vector2 p) {
    bool in = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vector2 a = polygon[i], b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

BlockPlan PlanBlock(const map::MapBlock& block, const RoadLayout& roads) {
    BlockPlan plan;
    std::vector<Vector2> outline;
    for (Vector2 p : block.outline)
        if (outline.empty() || glm::length(p - outline.back()) > 0.01f) outline.push_back(p);
    // An outline that repeats its first point at the end would otherwise have a closing edge of no
    // length.
    if (outline.size() > 1 && glm::length(outline.front() - outline.back()) <= 0.01f) outline.pop_back();
    auto refuse = [&](const char* why) {
        eng::Log("CityGeometry: block \"" + block.id + "\" at " + block.jsonPath + " " + why +
                 "; nothing is built on it");
        return BlockPlan{};
    };
    if (outline.size() < 3) return refuse("has fewer than three distinct outline points");
    // Tested before SelfCrossing, which compares edges pair by pair: 512 points already mean about
    // 130,000 pairs.
    if (outline.size() > kMaxOutlinePoints) return refuse("has too many outline points");
    float area = SignedArea(outline);
    if (std::fabs(area) < kMinArea) return refuse("encloses no area");
    if (SelfCrossing(outline)) return refuse("has an outline that crosses itself");
    // EdgeRows, Inset and BuildWater all take the left of an edge as the inside, so this must come
    // before they run.
    if (area < 0.0f) std::reverse(outline.begin(), outline.end());  // drawn clockwise: read it anticlockwise

    CityRandom random(block.seed);
    Placer placer{outline, roads, plan, random};
    switch (block.kind) {
    case map::BlockKind::Dense:
        AddGround(plan, outline, palette::kPavementDark);
        EdgeRows(placer, block.kind);
        // The large buildings take their 22 m grid before the houses fill what remains on a 9.5 m
        // one; the other way round, houses would leave little room for them.
        InteriorBuildings(placer, BuildingStyle::MidRise, 22.0f);
        // Behind the street fronts the kampung goes on, as it does in the city's old blocks.
        InteriorBuildings(placer, BuildingStyle::KampungHouse, 9.5f);
        Trees(placer, 24.0f, 1.5f);
        break;
    case map::BlockKind::Shops:
        AddGround(plan, outline, palette::kYard);
        EdgeRows(placer, block.kind);
        InteriorBuildings(placer, BuildingStyle::Warehouse, 30.0f);
        InteriorBuildings(placer, BuildingStyle::KampungHouse, 9.5f);
        Trees(placer, 26.0f, 1.5f);
        break;
    case map::BlockKind::Kampung:
        AddGround(plan, outline, palette::kYard);
        placer.gap = 1.0f;
        EdgeRows(placer, block.kind);
        InteriorBuildings(placer, BuildingStyle::KampungHouse, 9.5f);
        Trees(placer, 20.0f, 1.0f);
        break;
    case map::BlockKind::Park: {
        AddGround(plan, outline, palette::kGrass);
        Vector2 u, v;
        Axes(outline, u, v);
        const Vector2 c = Centroid(outline);
        // Path measures outward from this point, so it has to lie in the block; otherwise the park
        // gets no paths.
        if (Inside(outline, c)) {
            Path(plan, outline, c, u);
            Path(plan, outline, c, v);
        }
        Trees(placer, 14.0f, 1.0f);
        break;
    }
    case map::BlockKind::Water: {
        std::vector<Vector2> edge = Inset(outline, kBankWidth);
        // A block too narrow for the 3 m bank is tried with 0.9 m; if that fails too, the plan
        // stays empty.
        if (edge.empty()) edge = Inset(outline, kBankWidth * 0.3f);
        if (edge.empty()) break;
        BlockItem water;
        water.kind = BlockItem::Kind::Water;
        water.points = Lifted(outline, 0.0f);
        const std::vector<Vector3> inner = Lifted(edge, 0.0f);
        // BuildWater splits the points at the half, so the outline must come first and the water's
        // edge after it.
        water.points.insert(water.points.end(), inner.begin(), inner.end());
        water.cost = 1.0f;
        plan.items.push_back(std::move(water));
        break;
    }
    case map::BlockKind::Rail:
        AddGround(plan, outline, palette::kYard);
        Rail(placer);
        break;
    }
    return plan;
}

void BuildBlockItem(const BlockItem& item, ChunkGrid& grid) {
    switch (item.kind) {
    case BlockItem::Kind::Ground: {
        // The ground is one polygon in a single chunk, the one under the mean of its corners.
        Vector2 c(0.0f);
        for (const Vector3& p : item.points) c += Ground(p);
        c /= float(item.points.size());
        grid.At(c.x, c.y).ground.UpPolygon(item.points, item.color);
        break;
    }
    case BlockItem::Kind::Building: BuildBuilding(item.style, item.lot, item.seed, grid); break;
    case BlockItem::Kind::Tree:
        // The tree's look comes from its seed alone, so no random source is needed here: seed 725
        // passes 1 and 5 for the two remainders.
        Plant(grid, TreeKind(item.seed, false), int(item.seed % 2), item.points[0], float(item.seed % 360));
        break;
    case BlockItem::Kind::Path: {
        // Raised 5 mm so that the path does not lie in the same plane as the ground and flicker
        // through it.
        const std::vector<Vector3> line = {item.points[0] + Vector3(0, 0.005f, 0), item.points[1] + Vector3(0, 0.005f, 0)};
        // The chunk is asked for by point, so a long path need not go into a single one; the strip
        // is 2.4 m wide.
        Ribbon([&grid](const Vector3& p) -> MeshBuffer& { return grid.At(p).ground; }, line, Miters(line), -1.2f, 1.2f,
               0.0f, item.color);
        break;
    }
    case BlockItem::Kind::Water: BuildWater(item, grid); break;
    case BlockItem::Kind::Track: BuildTrack(item, grid); break;
    }
}

}  // namespace game::city
