// The map checks on broken maps: each broken copy of the test town must name
// its problem at its place in the file, and the clean file must have none.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "world/map/MapFile.h"
#include "world/map/MapReader.h"

namespace {

using game::map::MapFile;
using nlohmann::json;

// Reads and parses the file anew on each call, so a test can damage its copy without touching the
// next one's. An unreadable file leaves empty text, and json::parse then throws and fails the
// test.
json TestTown() {
    std::ifstream file(MapFile::PathOf("TestTown"));
    std::stringstream text;
    text << file.rdbuf();
    return json::parse(text.str());
}

// Puts each problem on a line of its own, for failure messages.
std::string Lines(const MapFile& file) {
    std::string all;
    for (const auto& p : file.problems) all += p.Line() + "\n";
    return all;
}

// Tests in this file pick nodes, roads, blocks and features by their index in the town's lists.
// Adding an entry changes the counts here, and inserting or reordering can also make those tests
// edit or measure the wrong one.
TEST(MapProblems, TheTestTownHasNone) {
    const MapFile file = MapFile::Load(MapFile::PathOf("TestTown"));
    EXPECT_TRUE(file.ok()) << Lines(file);
    EXPECT_EQ(file.map.roads.size(), 3u);
    EXPECT_EQ(file.map.features.size(), 18u);
}

// The format's worked example must stay a clean map.
TEST(MapProblems, TheFormatsWorkedExampleIsClean) {
    std::ifstream readme(std::string(HALTE_SOURCE_DIR) + "/data/maps/README.md");
    std::stringstream all;
    all << readme.rdbuf();
    const std::string text = all.str();
    const size_t heading = text.find("## A worked example");
    ASSERT_NE(heading, std::string::npos);
    const size_t begin = text.find("```json\n", heading);
    ASSERT_NE(begin, std::string::npos);
    // The 8 is the length of the opening fence with its newline. Searching from begin + 8 keeps
    // that fence from being found as its own end. With begin at 100 and end at 150, the JSON is
    // the 42 characters from 108.
    const size_t end = text.find("```", begin + 8);
    const MapFile file = MapFile::FromText(text.substr(begin + 8, end - begin - 8));
    EXPECT_TRUE(file.ok()) << Lines(file);
    EXPECT_EQ(file.map.junctions.size(), 1u);
    EXPECT_EQ(file.map.features.size(), 3u);
}

struct Broken {
    const char* what;
    // Changes a parsed copy in place, so the result is still valid JSON and the fault lies in what
    // the map says, not in its syntax.
    std::function<void(json&)> breakIt;
    const char* path;     // where the problem must be reported
    const char* message;  // a fragment of its message
};

TEST(MapProblems, EachBrokenMapNamesItsProblemAtItsPath) {
    // The indices rely on the town's order: feature 0 has the required "location", feature 1 is
    // the terminal with its "code", and feature 2 is the bus stop. The stop is normally 140 m
    // along its road; moving it to 62 puts it on the terminal.
    const Broken cases[] = {
        {"unknown top-level key", [](json& m) { m["colour"] = "green"; }, "/colour", "unknown key \"colour\""},
        {"misspelt road key", [](json& m) { m["roads"][0]["widht"] = 7; }, "/roads/0/widht", "unknown key"},
        {"width of the wrong type", [](json& m) { m["roads"][0]["width"] = "wide"; }, "/roads/0/width",
         "expected a number, got a string"},
        {"unknown road kind", [](json& m) { m["roads"][1]["kind"] = "motorway"; }, "/roads/1/kind", "unknown kind"},
        {"unknown feature kind", [](json& m) { m["features"][3]["kind"] = "helipad"; }, "/features/3/kind",
         "unknown kind \"helipad\""},
        {"feature value of the wrong type", [](json& m) { m["features"][2]["data"]["spots"] = "three"; },
         "/features/2/data/spots", "expected an integer"},
        {"unknown feature value", [](json& m) { m["features"][2]["data"]["roof"] = "red"; }, "/features/2/data/roof",
         "unknown key \"roof\" for a busStop"},
        {"missing required value", [](json& m) { m["features"][0]["data"].erase("location"); },
         "/features/0/data/location", "missing"},
        {"road through a node that is not there", [](json& m) { m["roads"][1]["nodes"][0] = "nowhere"; },
         "/roads/1/nodes/0", "no node \"nowhere\""},
        {"feature by a road that is not there", [](json& m) { m["features"][3]["road"] = "ghost"; }, "/features/3/road",
         "no road \"ghost\""},
        {"feature past its road's end", [](json& m) { m["features"][3]["along"] = 900; }, "/features/3/along",
         "off its road"},
        {"feature before its road's start", [](json& m) { m["features"][3]["along"] = -5; }, "/features/3/along",
         "off its road"},
        {"one-way road that stops where nothing leads on", [](json& m) { m["roads"][2]["nodes"] = {"east", "ramp"}; },
         "/roads/2", "lane graph dead end"},
        {"bus stop standing in the terminal", [](json& m) { m["features"][2]["along"] = 62; }, "/features/2",
         "overlaps terminal \"terminal\""},
        {"terminal whose code no start point has", [](json& m) { m["features"][1]["data"]["code"] = "Bandung"; },
         "/features/1/data/code", "matches no start point"},
        {"two features of one id", [](json& m) { m["features"][4]["id"] = "halte"; }, "/features/4/id",
         "a second feature \"halte\""},
        {"block of two corners", [](json& m) { m["blocks"][0]["outline"] = {{0, 0}, {10, 0}}; }, "/blocks/0/outline",
         "at least three corners"},
        {"feature by a road and at a position", [](json& m) { m["features"][3]["position"] = {1, 0, 1}; },
         "/features/3/position", "not both"},
        {"number out of any city", [](json& m) { m["nodes"][0]["position"][0] = 1e30; }, "/nodes/0/position/0",
         "finite number"},
        {"road too long to hold its lanes", [](json& m) { m["nodes"][4]["position"] = {300000, 0, 0}; }, "/roads/1/nodes",
         "at most 200 km"},
        {"roads not a list", [](json& m) { m["roads"] = json::object(); }, "/roads", "expected a list"},
        {"seed out of range", [](json& m) { m["blocks"][1]["seed"] = -1; }, "/blocks/1/seed", "from 0 to"},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an undamaged town, so a problem that is found comes from this
        // case's change alone.
        json map = TestTown();
        c.breakIt(map);
        // Writing the map back to text sends it through the same parsing as a map read from disk.
        const MapFile file = MapFile::FromText(map.dump());
        // One and the same problem must have the exact path and contain the fragment. Further
        // problems are allowed, as a single fault can lead to others.
        bool found = false;
        for (const auto& p : file.problems)
            found = found || (p.path == c.path && p.message.find(c.message) != std::string::npos);
        EXPECT_TRUE(found) << "wanted " << c.path << ": ..." << c.message << "...\ngot:\n" << Lines(file);
    }
}

TEST(MapProblems, TextThatIsNotAMapIsOneProblemAndNoCrash) {
    // The first two texts do not parse. The list and the null are valid JSON but not objects, and
    // the last is an object whose road has a number where its list of nodes belongs.
    for (const char* text : {"", "{", "[1, 2]", "null", "{\"name\": \"X\", \"nodes\": [], \"roads\": [{\"nodes\": 5}]}"}) {
        SCOPED_TRACE(text);
        const MapFile file = MapFile::FromText(text);
        EXPECT_FALSE(file.ok());
    }
    const MapFile missing = MapFile::Load("/nonexistent/map.json");
    // The count is asserted first because the next line reads problems[0].
    ASSERT_EQ(missing.problems.size(), 1u);
    EXPECT_NE(missing.problems[0].message.find("cannot open"), std::string::npos);
}

TEST(MapReading, FeaturesStandOnTheirSideAndRoadsPassTheirNodes) {
    game::map::CityMap map;
    // Read returns the problems it found and fills the map it is given, so an empty result means
    // that the map can be used.
    ASSERT_TRUE(game::map::MapReader::Read(TestTown().dump(), map).empty());
    // "main" runs north: its left is west. The bus stop stands 7 m (half of 14) + 2 m west of the centre line.
    const auto& stop = map.features[2];
    EXPECT_NEAR(stop.position.x, -9.0f, 1e-4f);
    // The stop is 140 m along main, which starts at z = -200, so it stands at z = -60.
    EXPECT_NEAR(stop.position.z, -200.0f + 140.0f, 1e-4f);
    EXPECT_NEAR(stop.headingDegrees, 0.0f, 1e-3f);
    // "cross" runs east (heading 90); right of it is south.
    const auto& crowd = map.features[10];
    // Half of cross's 8 m is 4, and the crowd stands 3 m beyond the kerb, which gives z = -7.
    EXPECT_NEAR(crowd.position.z, -(4.0f + 3.0f), 1e-4f);
    EXPECT_NEAR(crowd.headingDegrees, 90.0f, 1e-3f);
    // The smooth flyover passes through its raised node and is sampled between.
    const auto& loop = map.roads[2];
    ASSERT_EQ(loop.nodePointIndex.size(), 3u);
    EXPECT_GT(loop.points.size(), 20u);
    // nodePointIndex gives the place of each node among the sampled points. The comparison has no
    // tolerance, so the curve must contain the raised node itself and not merely pass close to it.
    EXPECT_EQ(loop.points[static_cast<size_t>(loop.nodePointIndex[1])], eng::Vector3(100, 4, 100));
    // The centre is where main and cross meet; its paving reaches past the wider road's kerb.
    const auto centre = std::find_if(map.junctions.begin(), map.junctions.end(), [](const auto& j) { return j.node == "centre"; });
    ASSERT_NE(centre, map.junctions.end());
    EXPECT_EQ(centre->roads.size(), 2u);
    // 7 is half the width of main, the wider of the two roads.
    EXPECT_GT(centre->radius, 7.0f);
}

TEST(MapReading, ABlockDrawnClockwiseIsTurnedCounterClockwise) {
    json m = TestTown();
    // This square runs north first and then east, which is clockwise seen with x to the right and
    // the second coordinate up.
    m["blocks"][0]["outline"] = {{0, 0}, {0, 50}, {50, 50}, {50, 0}};
    game::map::CityMap map;
    ASSERT_TRUE(game::map::MapReader::Read(m.dump(), map).empty());
    const auto& o = map.blocks[0].outline;
    float area = 0.0f;
    // The shoelace sum is twice the signed area, positive for a counter-clockwise outline; the
    // modulo joins the last corner to the first. In the order given above the terms are 0, -2500,
    // -2500 and 0, so an outline left unturned would give -5000, and the turned one gives 5000.
    for (size_t i = 0; i < o.size(); ++i) area += o[i].x * o[(i + 1) % o.size()].y - o[(i + 1) % o.size()].x * o[i].y;
    EXPECT_GT(area, 0.0f);
}

}  // namespace
