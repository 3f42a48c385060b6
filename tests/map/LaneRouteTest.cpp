// The shortest way along the lanes: it follows a lane's successors, moves to
// the lane beside it when that leads somewhere, finds nothing where nothing
// leads, and in Jakarta makes the first trip a short drive both ways.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/map/LaneGraph.h"
#include "world/map/LaneRoute.h"
#include "world/map/MapFile.h"

namespace {

using game::map::LaneGraph;
using game::map::LanePiece;
using game::map::LaneRoute;

// Two lanes side by side northwards, 4 points 15 m apart: the inner one
// (0..3) turns east at its end onto 8..9, the kerb lane (4..7) ends there.
LaneGraph TwoLanes() {
    LaneGraph g;
    LanePiece inner{.road = 0, .forward = true, .lane = 0, .fromNode = 0, .toNode = 1, .points = {0, 1, 2, 3}};
    LanePiece kerb{.road = 0, .forward = true, .lane = 1, .fromNode = 0, .toNode = 1, .points = {4, 5, 6, 7}};
    for (int i = 0; i < 4; ++i) g.points.push_back({{-1.75f, 0.0f, 15.0f * float(i)}, {i + 1}, 0});
    g.points[3].next = {8};
    for (int i = 0; i < 4; ++i) g.points.push_back({{-5.25f, 0.0f, 15.0f * float(i)}, {i + 5}, 0});
    g.points[7].next = {};
    g.points.push_back({{10.0f, 0.0f, 50.0f}, {9}, 1});
    g.points.push_back({{25.0f, 0.0f, 50.0f}, {}, 1});
    g.pieces = {inner, kerb};
    return g;
}

TEST(LaneRouteTest, FollowsTheLaneAndChangesLaneOnlyWhereThatLeadsOn) {
    const LaneGraph g = TwoLanes();
    LaneRoute route(g);
    std::vector<int32_t> path;
    ASSERT_TRUE(route.Path(0, 9, path));
    EXPECT_EQ(path, (std::vector<int32_t>{0, 1, 2, 3, 8, 9})) << "no lane change when the lane itself leads there";
    ASSERT_TRUE(route.Path(0, 7, path));
    EXPECT_EQ(path.front(), 0);
    EXPECT_EQ(path.back(), 7);
    EXPECT_GT(route.Length(path), 45.0f) << "over to the kerb lane, one point on";
    ASSERT_TRUE(route.Path(2, 2, path));
    EXPECT_EQ(path, (std::vector<int32_t>{2}));
}

TEST(LaneRouteTest, AWayNothingLeadsToIsNotFound) {
    const LaneGraph g = TwoLanes();
    LaneRoute route(g);
    std::vector<int32_t> path{1, 2};
    EXPECT_FALSE(route.Path(7, 0, path)) << "the kerb lane ends";
    EXPECT_TRUE(path.empty());
    EXPECT_FALSE(route.Path(9, 3, path)) << "nothing leads back";
    EXPECT_FALSE(route.Path(-1, 3, path));
    EXPECT_FALSE(route.Path(0, 99, path));
}

TEST(LaneRouteTest, TheNearestPointRunsAlongTheHeading) {
    const LaneGraph g = TwoLanes();
    LaneRoute route(g);
    EXPECT_EQ(route.Nearest({-5.0f, 0.0f, 16.0f}, {0.0f, 0.0f, 1.0f}), 5);
    EXPECT_EQ(route.Nearest({9.0f, 0.0f, 49.0f}, {1.0f, 0.0f, 0.0f}), 8) << "the turn's point, not the lane beside it";
    EXPECT_EQ(route.Nearest({-5.0f, 0.0f, 16.0f}, {0.0f, 0.0f, -1.0f}), -1) << "no lane runs south";
    EXPECT_EQ(route.Nearest({-5.0f, 0.0f, 16.0f}, {0.0f, 0.0f, 0.0f}), 5) << "no heading: any way";
}

// A newcomer's first trip is a few minutes' drive: Kampung Rambutan to Pulo
// Gadung along the lanes, and back, each under 3 km.
TEST(LaneRouteTest, JakartasTerminalsAreAShortDriveApartBothWays) {
    const auto file = game::map::MapFile::Load(std::string(HALTE_SOURCE_DIR) + "/data/maps/jakarta.json");
    ASSERT_TRUE(file.ok());
    LaneRoute route(file.lanes);
    struct Start {
        eng::Vector3 at, heading;
    };
    std::vector<Start> starts;
    for (const auto& f : file.map.features)
        if (f.kind == "startPoint") {
            const float turn = f.headingDegrees * eng::Deg2Rad;
            starts.push_back({f.position, {std::sin(turn), 0.0f, std::cos(turn)}});
        }
    ASSERT_EQ(starts.size(), 2u);
    std::vector<int32_t> path;
    for (size_t i = 0; i < 2; ++i) {
        const Start& from = starts[i];
        const Start& to = starts[1 - i];
        const int32_t a = route.Nearest(from.at, from.heading), b = route.Nearest(to.at, to.heading);
        ASSERT_GE(a, 0);
        ASSERT_GE(b, 0);
        ASSERT_TRUE(route.Path(a, b, path)) << "from start point " << i;
        EXPECT_LT(route.Length(path), 3000.0f) << "from start point " << i;
    }
}

}  // namespace
