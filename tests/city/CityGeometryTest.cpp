// The city's ground as built from small maps made in code.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"
#include "world/city/BlockFiller.h"
#include "world/city/CityGeometry.h"
#include "world/city/GroundStyle.h"
#include "world/city/RoadLayout.h"
#include "world/city/SyntheticCity.h"

namespace {

using eng::Vector2;
using eng::Vector3;
using game::city::CityGeometry;
namespace map = game::map;
namespace heights = game::city::heights;

// A straight road along +x at z = `z`, sampled every 10 m.
map::MapRoad Road(std::string id, map::RoadKind kind, float width, int lanes, bool oneWay, Vector3 a, Vector3 b) {
    map::MapRoad r;
    r.id = std::move(id);
    r.kind = kind;
    r.width = width;
    r.lanesPerDirection = lanes;
    r.oneWay = oneWay;
    r.jsonPath = "/roads/" + r.id;
    // The length is divided into whole steps of at least 10 m: 100 m gives 10 steps and 11 points,
    // 95 m gives 9 steps of about 10.6 m. The minimum of 1 keeps the division below valid when
    // both ends coincide.
    const int steps = std::max(1, int(glm::length(b - a) / 10.0f));
    for (int k = 0; k <= steps; ++k) r.points.push_back(a + (b - a) * (float(k) / float(steps)));
    r.nodePointIndex = {0, int32_t(r.points.size()) - 1};
    return r;
}

void BuildAll(CityGeometry& g) {
    // ASSERT_LT returns from this function alone, which is why it must be void; the calling test
    // carries on after a failure here.
    int guard = 0;
    while (g.BuildNext()) ASSERT_LT(++guard, 100000) << "the build never ends";
}

// The upward-facing drawn triangles under a root, in world space.
struct Tri {
    Vector3 a, b, c;
    eng::Color color;
};
std::vector<Tri> UpTriangles(eng::GameObject& root) {
    std::vector<Tri> out;
    for (eng::MeshRenderer* r : root.GetComponentsInChildren<eng::MeshRenderer>()) {
        const eng::Mesh* m = r->mesh.get();
        if (!m) continue;
        const eng::Matrix4& world = r->transform().localToWorldMatrix();
        auto at = [&](uint32_t k) { return Vector3(world * eng::Vector4(m->vertices[k].position, 1.0f)); };
        for (size_t i = 0; i + 2 < m->indices.size(); i += 3) {
            const Vector3 a = at(m->indices[i]), b = at(m->indices[i + 1]), c = at(m->indices[i + 2]);
            // The winding decides: a positive y in the normal keeps floors and roofs and drops
            // walls and undersides. It also means the normal's y is above zero for each triangle
            // returned, which CoverAt relies on when it divides by it. The first corner's colour
            // stands for the whole triangle.
            if (glm::cross(b - a, c - a).y > 0.0f) out.push_back({a, b, c, m->vertices[m->indices[i]].color});
        }
    }
    return out;
}

// Heights of the triangles over the ground point (x, z), and their colours.
struct Cover {
    float y;
    eng::Color color;
};
std::vector<Cover> CoverAt(const std::vector<Tri>& tris, float x, float z) {
    std::vector<Cover> out;
    auto side = [](Vector2 p, Vector2 q, Vector2 s) { return (q.x - p.x) * (s.y - p.y) - (q.y - p.y) * (s.x - p.x); };
    const Vector2 p(x, z);
    for (const Tri& t : tris) {
        const Vector2 A(t.a.x, t.a.z), B(t.b.x, t.b.z), C(t.c.x, t.c.z);
        const float d1 = side(A, B, p), d2 = side(B, C, p), d3 = side(C, A, p);
        // The point is outside when the three signs disagree, whichever way the triangle winds. A
        // point exactly on an edge counts as inside, so on an edge shared by two triangles it is
        // reported twice.
        if ((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0)) continue;
        const Vector3 n = glm::cross(t.b - t.a, t.c - t.a);
        // Solves the triangle's plane for y at (x, z). On a surface rising 0.1 per metre along x
        // the normal is in proportion to (-0.1, 1, 0), so 5 m along from corner a the height is
        // a.y + 0.5.
        out.push_back({t.a.y - (n.x * (x - t.a.x) + n.z * (z - t.a.z)) / n.y, t.color});
    }
    return out;
}
std::vector<Cover> CoverAt(eng::GameObject& root, float x, float z) { return CoverAt(UpTriangles(root), x, z); }

bool Has(const std::vector<Cover>& cover, float y, float tolerance = 0.004f) {
    for (const Cover& c : cover)
        if (std::fabs(c.y - y) < tolerance) return true;
    return false;
}

// Painted stripes met walking across a road at x (sampled over a dash period, so dashed lines count too).
struct Stripes {
    int white = 0, yellow = 0;
};
Stripes StripesAcross(eng::GameObject& root, float x, float zFrom, float zTo) {
    // Paint is picked out by its height alone, so this works for roads lying at ground level, not
    // for ramps or decks.
    std::vector<Tri> paint;
    for (const Tri& t : UpTriangles(root))
        if (std::fabs(t.a.y - heights::kMarking) < 0.004f) paint.push_back(t);
    Stripes s;
    int last = 0;  // 0 none, 1 white, 2 yellow
    for (float z = zFrom; z <= zTo; z += 0.02f) {
        // Looks up to 7.5 m along the road in half-metre steps and stops at the first paint found,
        // so the gap in a dashed line does not hide it. Blue below 0.5 is what tells yellow from
        // white.
        int here = 0;
        for (float dx = 0.0f; dx < 8.0f && here == 0; dx += 0.5f)
            for (const Cover& c : CoverAt(paint, x + dx, z)) here = c.color.b < 0.5f ? 2 : 1;
        // A stripe is counted where the colour changes, not at each 2 cm sample: the run 0, 1, 1,
        // 0, 2, 2, 0 gives one white and one yellow. Two stripes of one colour need a bare sample
        // between them to count as two.
        if (here != last && here == 1) ++s.white;
        if (here != last && here == 2) ++s.yellow;
        last = here;
    }
    return s;
}

class CityGeometryTest : public test::EngineTest {};

TEST_F(CityGeometryTest, RoadsAreAsWideAsTheMapSaysAndPaintedPerLaneCount) {
    struct Case {
        const char* name;
        map::RoadKind kind;
        float width;
        int lanes;
        bool oneWay;
        int white, yellow;
    };
    // The expected counts fit two edge lines plus the dividers: the arterial has one white divider
    // each way and a yellow pair, the street one white centre line, and the one-way road two
    // dividers between its three lanes.
    const Case cases[] = {
        {"two-way arterial, two lanes each way", map::RoadKind::Arterial, 14.0f, 2, false, 4, 2},
        {"two-way street", map::RoadKind::Street, 7.0f, 1, false, 3, 0},
        {"one-way, three lanes", map::RoadKind::Street, 10.5f, 3, true, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        map::CityMap city;
        city.roads.push_back(Road("r", c.kind, c.width, c.lanes, c.oneWay, {0, 0, 0}, {100, 0, 0}));
        eng::GameObject& root = eng::GameObject::Create("City");
        CityGeometry g(city, root);
        BuildAll(g);
        const float hw = c.width * 0.5f;
        // The outermost samples lie 5 cm inside the edges, so the asphalt has to reach the full
        // mapped width; the check after the loop looks 30 cm outside.
        for (float z : {-hw + 0.05f, -hw * 0.5f, 0.0f, hw * 0.5f, hw - 0.05f})
            EXPECT_TRUE(Has(CoverAt(root, 50.0f, z), heights::kRoad)) << "no asphalt at z " << z;
        EXPECT_FALSE(Has(CoverAt(root, 50.0f, hw + 0.3f), heights::kRoad)) << "asphalt beyond the kerb";
        EXPECT_TRUE(Has(CoverAt(root, 50.0f, hw + 0.5f), heights::kPavement)) << "no pavement beside the road";
        const Stripes s = StripesAcross(root, 40.0f, -hw, hw);
        EXPECT_EQ(s.white, c.white);
        EXPECT_EQ(s.yellow, c.yellow);
        eng::Destroy(root);
    }
}

TEST_F(CityGeometryTest, JunctionIsPavedAndFlyoverDeckCarriesTheBusAtItsHeight) {
    map::CityMap city;
    city.roads.push_back(Road("east", map::RoadKind::Street, 7.0f, 1, false, {-60, 0, 0}, {60, 0, 0}));
    city.roads.push_back(Road("north", map::RoadKind::Street, 7.0f, 1, false, {0, 0, -60}, {0, 0, 60}));
    // A flyover passing over the junction's east road at 8 m.
    map::MapRoad fly = Road("fly", map::RoadKind::Arterial, 10.0f, 1, false, {100, 0, -120}, {100, 8, -40});
    const map::MapRoad top = Road("flyTop", map::RoadKind::Arterial, 10.0f, 1, false, {100, 8, -40}, {100, 8, 40});
    // Skips the first point of the level part, which equals the last point of the ramp; keeping it
    // would put a zero-length segment in the middle of the flyover.
    fly.points.insert(fly.points.end(), top.points.begin() + 1, top.points.end());
    city.roads.push_back(fly);
    // A street passing under it where a pillar would otherwise stand.
    city.roads.push_back(Road("under", map::RoadKind::Street, 7.0f, 1, false, {70, 0, 0}, {140, 0, 0}));
    map::MapJunction j;
    j.node = "middle";
    j.position = {0, 0, 0};
    // These are indices into city.roads, so the order of the push_back calls above matters: 0 is
    // the east road and 1 the north road.
    j.roads = {0, 1};
    j.radius = 3.5f;
    city.junctions.push_back(j);
    eng::GameObject& root = eng::GameObject::Create("City");
    CityGeometry g(city, root);
    BuildAll(g);
    EXPECT_GT(g.stats().chunks, 0);

    for (Vector2 p : {Vector2(0, 0), Vector2(2.5f, 2.5f), Vector2(-3.3f, 0.0f), Vector2(0.0f, 3.3f)})
        EXPECT_TRUE(Has(CoverAt(root, p.x, p.y), heights::kRoad)) << "junction unpaved at " << p.x << "," << p.y;
    // The roads stop where the junction starts: one surface only, so nothing flickers.
    int layers = 0;
    // Both streets would cover this spot if they ran on through the junction, giving two or more
    // layers. It lies off the centre lines, as a point on an edge shared by two triangles would be
    // counted twice.
    for (const Cover& c : CoverAt(root, 0.7f, 0.3f)) layers += std::fabs(c.y - heights::kRoad) < 0.004f;
    EXPECT_EQ(layers, 1);
    // A pavement corner between the two streets.
    EXPECT_TRUE(Has(CoverAt(root, 4.5f, 4.5f), heights::kPavement));

    Frame();  // colliders join the physics world
    eng::RaycastHit hit;
    // The ray falls from 30 m where the flyover crosses the street below, so it meets the deck
    // first and the expected height is 8 m plus the road surface.
    ASSERT_TRUE(eng::Physics::Raycast({100, 30, 0}, {0, -1, 0}, hit, 40.0f));
    EXPECT_NEAR(hit.point.y, 8.0f + heights::kRoad, 0.05f);
    // Half-way up the ramp the deck is half as high.
    ASSERT_TRUE(eng::Physics::Raycast({100, 30, -80}, {0, -1, 0}, hit, 40.0f));
    // The ramp climbs 8 m between z -120 and z -40; z -80 is 40 m along it, hence 4 m.
    EXPECT_NEAR(hit.point.y, 4.0f + heights::kRoad, 0.1f);
    // Pillars carry the deck every 24 m along the road, but none stands in the street below it.
    EXPECT_TRUE(eng::Physics::Raycast({80, 1.5f, -72}, {1, 0, 0}, hit, 40.0f)) << "no pillar under the deck";
    // Pillars 24 m apart from the start at z -120 fall near -96, -72, -48, -24 and 0, and the last
    // would stand in the street. At z -72 the deck is about 4.8 m up, so a ray at 1.5 m passes
    // under it and can only be stopped by a pillar; here the same ray must go through across the
    // street's width.
    for (float z = -3.0f; z <= 3.0f; z += 1.0f)
        EXPECT_FALSE(eng::Physics::Raycast({80, 1.5f, z}, {1, 0, 0}, hit, 40.0f)) << "a pillar stands in the street";
    // The kerb is solid at pavement height.
    ASSERT_TRUE(eng::Physics::Raycast({30, 5, 4.5f}, {0, -1, 0}, hit, 10.0f));
    // z 4.5 is 1 m beyond the east road's 3.5 m half-width, so the ray comes down on the pavement
    // beside it.
    EXPECT_NEAR(hit.point.y, heights::kPavement, 0.02f);
}

TEST_F(CityGeometryTest, BuildingsStayInsideTheirBlockAndOffTheRoads) {
    game::city::SyntheticCityShape shape;
    shape.columns = 3;
    shape.rows = 3;
    const map::CityMap city = game::city::MakeSyntheticCity(shape);
    const game::city::RoadLayout roads(city);
    int buildings = 0;
    for (const map::MapBlock& block : city.blocks) {
        // The plan is checked rather than drawn triangles, so no mesh has to be built and a
        // failure can name its block.
        const game::city::BlockPlan plan = game::city::PlanBlock(block, roads);
        for (const game::city::BuildingLot& lot : plan.lots) {
            ++buildings;
            for (Vector2 c : game::city::Corners(lot)) {
                EXPECT_TRUE(game::city::Inside(block.outline, c)) << block.id << " has a building outside it";
                // Clearance is negative on a road or pavement; zero is accepted, so a wall may
                // stand right at the edge.
                EXPECT_GE(roads.Clearance(c), 0.0f) << block.id << " has a building on a road or pavement";
            }
        }
    }
    // Without this, a planner that placed no buildings at all would pass every check above.
    EXPECT_GT(buildings, 100);
}

TEST_F(CityGeometryTest, TheSameMapBuildsTheSameMeshes) {
    const map::CityMap city = game::city::MakeSyntheticCity({});
    eng::GameObject& a = eng::GameObject::Create("A");
    eng::GameObject& b = eng::GameObject::Create("B");
    // Both geometries read the same map but build under separate roots, so neither can pick up the
    // other's objects.
    CityGeometry first(city, a), second(city, b);
    eng::Random::InitState(1);
    BuildAll(first);
    eng::Random::InitState(99);  // the global random state plays no part
    BuildAll(second);
    EXPECT_EQ(first.stats().meshHash, second.stats().meshHash);
    EXPECT_EQ(first.stats().triangles, second.stats().triangles);
    EXPECT_GT(first.stats().triangles, 10000u);

    map::CityMap reseeded = city;
    // The seeds are the sole difference from the first map, so a changed hash can only come from
    // them.
    for (map::MapBlock& block : reseeded.blocks) block.seed += 1;
    eng::GameObject& c = eng::GameObject::Create("C");
    CityGeometry third(reseeded, c);
    BuildAll(third);
    EXPECT_NE(first.stats().meshHash, third.stats().meshHash) << "block seeds change nothing";
}

TEST_F(CityGeometryTest, EveryPieceDoesABoundedAmountOfWork) {
    // A 4 km road through a square kilometre of kampung: far more than one frame's work.
    map::CityMap city;
    city.roads.push_back(Road("long", map::RoadKind::Arterial, 14.0f, 2, false, {-2000, 0, -10}, {2000, 0, -10}));
    map::MapBlock block;
    block.id = "huge";
    block.kind = map::BlockKind::Kampung;
    // The block starts at z 0 and the road covers z -17 to -3, so the two lie side by side without
    // overlapping.
    block.outline = {{-500, 0}, {500, 0}, {500, 1000}, {-500, 1000}};
    city.blocks.push_back(block);
    eng::GameObject& root = eng::GameObject::Create("City");
    CityGeometry g(city, root);
    float lastProgress = 0.0f;
    // The loop is written out instead of using BuildAll so that progress can be checked after each
    // piece: it may stand still but never go back. The call that returns false ends the loop
    // unchecked, which is why the final value of 1 is tested separately.
    while (g.BuildNext()) {
        EXPECT_GE(g.progress(), lastProgress);
        lastProgress = g.progress();
    }
    EXPECT_EQ(g.progress(), 1.0f);
    EXPECT_GT(g.stats().pieces, 20);
    // The budget plus at most one task's worth (a road stretch or a dozen buildings).
    EXPECT_LT(g.stats().largestPiece, 70000u);
    // A large total together with a bounded largest piece shows that the work was really divided,
    // not that there was little of it.
    EXPECT_GT(g.stats().triangles, 100000u);
}

TEST_F(CityGeometryTest, BrokenRoadsAndBlocksAreLoggedAndSkipped) {
    map::CityMap city;
    map::MapRoad still = Road("still", map::RoadKind::Street, 7.0f, 1, false, {5, 0, 5}, {5, 0, 5});
    // Two equal points pass a check on the number of points, yet give the road no length and no
    // direction. The road named empty below covers the case of no points at all.
    still.points = {{5, 0, 5}, {5, 0, 5}};
    city.roads.push_back(still);
    map::MapRoad empty;
    empty.id = "empty";
    city.roads.push_back(empty);
    city.roads.push_back(Road("good", map::RoadKind::Street, 7.0f, 1, false, {0, 0, 0}, {50, 0, 0}));
    map::MapBlock two;
    two.id = "two";
    two.outline = {{0, 10}, {10, 10}};
    map::MapBlock bowtie;
    bowtie.id = "bowtie";
    // The first side runs along z = 10 + x and the third along z = 40 - 1.5x, so they cross at
    // (12, 22). The outline still has four distinct corners, so counting them would not reveal the
    // fault.
    bowtie.outline = {{0, 10}, {20, 30}, {20, 10}, {0, 40}};
    map::MapBlock flat;
    flat.id = "flat";
    // Three corners on one line: enough points for an outline, but no area inside it.
    flat.outline = {{0, 10}, {10, 10}, {20, 10}};
    city.blocks = {two, bowtie, flat};
    // A junction naming roads that do not exist, and the zero-length one.
    map::MapJunction j;
    j.node = "x";
    // The map has three roads, so 7 and -1 are out of range, 0 is the zero-length road and 2 is
    // the good one. The junction must cope with all four in one list.
    j.roads = {0, 7, -1, 2};
    j.radius = 3.0f;
    city.junctions.push_back(j);
    eng::GameObject& root = eng::GameObject::Create("City");
    CityGeometry g(city, root);
    BuildAll(g);
    EXPECT_TRUE(log.Contains("road \"still\""));
    EXPECT_TRUE(log.Contains("road \"empty\""));
    EXPECT_TRUE(log.Contains("block \"two\""));
    EXPECT_TRUE(log.Contains("block \"bowtie\" at"));
    EXPECT_TRUE(log.Contains("crosses itself"));
    EXPECT_TRUE(log.Contains("block \"flat\""));
    EXPECT_FALSE(log.Contains("road \"good\""));
    // Bad entries are skipped one by one: the good road comes after two broken ones and must still
    // be drawn.
    EXPECT_TRUE(Has(CoverAt(root, 25.0f, 0.0f), heights::kRoad)) << "the good road is drawn";
}

}  // namespace
