#include "world/city/Junctions.h"

#include <cmath>

#include "world/city/GroundStyle.h"
#include "world/city/Polyline.h"

namespace game::city {

using eng::Vector2;
using eng::Vector3;

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kArcStep = 0.2f;               // radians between points of a rounded edge
constexpr float kStraightCorner = 2.97f;       // ~170 degrees: wider corners are rounded, not mitred
constexpr float kParapetHeight = 0.9f;
constexpr float kCrossingFrom = 1.0f;   // metres beyond the junction's edge
constexpr float kCrossingLength = 3.0f; // along the road
constexpr float kStripe = 0.5f;         // zebra stripe width, with as much gap between
constexpr float kStopLineGap = 0.6f;    // between the crossing and the stop line
constexpr float kStopLineWidth = 0.35f;
constexpr float kMinPavementForCrossing = 2.0f;  // streets and arterials have them, alleys and toll roads not

float AngleOf(Vector2 v) { return std::atan2(v.y, v.x); }
// b - a turned into 0..2pi.
float Gap(float a, float b) {
    float g = std::fmod(b - a, kTwoPi);
    if (g < 0.0f) g += kTwoPi;
    return g;
}

// Points on the circle strictly between angles `from` and `from + sweep`.
void Arc(Vector2 centre, float radius, float from, float sweep, float y, std::vector<Vector3>& out, bool backwards) {
    if (sweep <= 0.0f) return;
    const int steps = int(std::ceil(sweep / kArcStep));
    for (int k = 1; k < steps; ++k) {
        const float t = from + sweep * float(backwards ? steps - k : k) / float(steps);
        out.emplace_back(centre.x + std::cos(t) * radius, y, centre.y + std::sin(t) * radius);
    }
}

bool LinesMeet(Vector2 p, Vector2 d, Vector2 q, Vector2 e, Vector2& at) {
    const float den = d.x * e.y - d.y * e.x;
    if (std::fabs(den) < 1e-4f) return false;
    const Vector2 w = q - p;
    const float t = (w.x * e.y - w.y * e.x) / den;
    at = p + d * t;
    return t <= 0.0f;  // towards the node from the arm's end
}

// A zebra crossing across the arm just beyond the junction, and the stop line before it on
// the incoming side (keep-left: traffic towards the junction drives on the arm's right).
void Crossing(const JunctionArm& arm, float y, MeshBuffer& mesh) {
    const Vector2 d = arm.direction, left = LeftOf(d), end = Ground(arm.end);
    const float rise = y + heights::kMarking;
    auto at = [&](float along, float across) {
        const Vector2 p = end + d * along + left * across;
        return Vector3(p.x, rise, p.y);
    };
    const float a0 = kCrossingFrom, a1 = kCrossingFrom + kCrossingLength;
    const float reach = arm.halfWidth - 0.4f;
    for (float c = -reach; c + kStripe <= reach; c += 2.0f * kStripe) {
        mesh.UpTriangle(at(a0, c), at(a1, c), at(a1, c + kStripe), palette::kPaintWhite);
        mesh.UpTriangle(at(a0, c), at(a1, c + kStripe), at(a0, c + kStripe), palette::kPaintWhite);
    }
    const float s0 = a1 + kStopLineGap, s1 = s0 + kStopLineWidth;
    mesh.UpTriangle(at(s0, -reach), at(s1, -reach), at(s1, 0.0f), palette::kPaintWhite);
    mesh.UpTriangle(at(s0, -reach), at(s1, 0.0f), at(s0, 0.0f), palette::kPaintWhite);
}

void Corner(Vector2 node, float radius, float y, const JunctionArm& a, const JunctionArm& b, Chunk& chunk) {
    const Vector2 leftA = LeftOf(a.direction), leftB = LeftOf(b.direction);
    const Vector2 endA = Ground(a.end), endB = Ground(b.end);
    const Vector2 kerbA = endA + leftA * a.halfWidth, kerbB = endB - leftB * b.halfWidth;
    const Vector2 outA = kerbA + leftA * a.pavement, outB = kerbB - leftB * b.pavement;
    const float innerFrom = AngleOf(kerbA - node), innerSweep = Gap(innerFrom, AngleOf(kerbB - node));
    const float outerFrom = AngleOf(outA - node), outerSweep = Gap(outerFrom, AngleOf(outB - node));
    if (innerSweep > kTwoPi * 0.75f || outerSweep > innerSweep + 0.5f) return;  // arms overlap: nothing to fill
    const float top = y + heights::kPavement;

    // Inner edge from A's kerb round to B's, anticlockwise, then the outer edge back.
    std::vector<Vector3> inner;
    inner.emplace_back(kerbA.x, top, kerbA.y);
    Arc(node, radius, innerFrom, innerSweep, top, inner, false);
    inner.emplace_back(kerbB.x, top, kerbB.y);
    std::vector<Vector3> outer;  // from B's outer corner back to A's
    outer.emplace_back(outB.x, top, outB.y);
    Vector2 meet;
    if (Gap(a.angle, b.angle) < kStraightCorner && LinesMeet(outA, a.direction, outB, b.direction, meet) &&
        glm::length(meet - node) < (radius + a.pavement + b.pavement) * 3.0f) {
        outer.emplace_back(meet.x, top, meet.y);
    } else {
        const float outerRadius = std::max(glm::length(outA - node), glm::length(outB - node));
        Arc(node, outerRadius, outerFrom, outerSweep, top, outer, true);
    }
    outer.emplace_back(outA.x, top, outA.y);

    std::vector<Vector3> outline = inner;
    outline.insert(outline.end(), outer.begin(), outer.end());
    chunk.ground.UpPolygon(outline, palette::kPavement);
    chunk.solid.UpPolygon(outline);
    for (size_t i = 0; i + 1 < inner.size(); ++i) {
        chunk.ground.Wall(inner[i], inner[i + 1], y, top, palette::kKerb);
        chunk.solid.Wall(inner[i], inner[i + 1], y, top);
    }
    for (size_t i = 0; i + 1 < outer.size(); ++i) chunk.ground.Wall(outer[i], outer[i + 1], 0.0f, top, palette::kKerb);
}

}  // namespace

void BuildJunction(const map::MapJunction& junction, float radius, const std::vector<JunctionArm>& arms,
                   ChunkGrid& grid) {
    if (arms.empty()) return;
    const Vector2 node = Ground(junction.position);
    const float y = junction.position.y;
    const float surface = y + heights::kRoad;
    Chunk& chunk = grid.At(junction.position);

    // The paved outline, anticlockwise: each arm's end corners, rounded between arms.
    std::vector<Vector3> outline;
    for (size_t k = 0; k < arms.size(); ++k) {
        const JunctionArm& a = arms[k];
        const JunctionArm& b = arms[(k + 1) % arms.size()];
        const Vector2 left = LeftOf(a.direction), end = Ground(a.end);
        const Vector2 right = end - left * a.halfWidth, leftCorner = end + left * a.halfWidth;
        outline.emplace_back(right.x, surface, right.y);
        outline.emplace_back(leftCorner.x, surface, leftCorner.y);
        const Vector2 nextRight = Ground(b.end) - LeftOf(b.direction) * b.halfWidth;
        const float from = AngleOf(leftCorner - node);
        float sweep = Gap(from, AngleOf(nextRight - node));
        if (arms.size() == 1 && sweep < 1e-3f) sweep = kTwoPi;
        if (sweep < kTwoPi * 0.98f) Arc(node, radius, from, sweep, surface, outline, false);
    }
    const Vector3 centre(node.x, surface, node.y);
    const bool raised = y > heights::kRaisedRoad;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vector3& p = outline[i];
        const Vector3& q = outline[(i + 1) % outline.size()];
        chunk.ground.UpTriangle(centre, p, q, palette::kJunction);
        if (raised) chunk.solid.Triangle(centre, p, q);
    }
    if (raised) {
        // A raised junction's open edges get a parapet; the road ends join the decks.
        for (size_t k = 0; k < arms.size(); ++k) {
            const JunctionArm& a = arms[k];
            const Vector2 leftCorner = Ground(a.end) + LeftOf(a.direction) * a.halfWidth;
            const JunctionArm& b = arms[(k + 1) % arms.size()];
            const Vector2 nextRight = Ground(b.end) - LeftOf(b.direction) * b.halfWidth;
            std::vector<Vector3> edge;
            edge.emplace_back(leftCorner.x, surface, leftCorner.y);
            const float from = AngleOf(leftCorner - node);
            Arc(node, radius, from, Gap(from, AngleOf(nextRight - node)), surface, edge, false);
            edge.emplace_back(nextRight.x, surface, nextRight.y);
            for (size_t i = 0; i + 1 < edge.size(); ++i) {
                chunk.ground.Wall(edge[i], edge[i + 1], surface, surface + kParapetHeight, palette::kConcrete);
                chunk.ground.Wall(edge[i + 1], edge[i], surface - 0.9f, surface + kParapetHeight, palette::kDeckSide);
                chunk.solid.Wall(edge[i], edge[i + 1], surface, surface + kParapetHeight);
            }
        }
        return;
    }
    for (size_t k = 0; k < arms.size() && arms.size() > 1; ++k) {
        const JunctionArm& a = arms[k];
        const JunctionArm& b = arms[(k + 1) % arms.size()];
        if (arms.size() > 2 && a.pavement >= kMinPavementForCrossing) Crossing(a, y, chunk.ground);
        if (a.pavement <= 0.0f && b.pavement <= 0.0f) continue;
        Corner(node, radius, y, a, b, chunk);
    }
}

}  // namespace game::city
