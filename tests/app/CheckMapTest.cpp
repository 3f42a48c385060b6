// `halte --check-map FILE`: a clean map gives exit code 0 and a one-line
// summary; a broken one prints each problem with its JSON path and exits 1.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/ChildProcess.h"
#include "support/EngineFixture.h"

namespace {

// Only stdout is handed back, so the summary and the problems have to be printed there. A child
// that never started gives -1, which matches no expected code.
int CheckMap(const std::string& path, std::string& out) {
    test::ChildProcess game({test::HalteBinary(), "--check-map", path});
    EXPECT_TRUE(game.started());
    const int code = game.Finish();
    out = game.out();
    return code;
}

TEST(CheckMapTest, TheShippedMapsAreCleanAndSaySoInOneLine) {
    for (const char* name : {"jakarta.json", "testtown.json"}) {
        SCOPED_TRACE(name);
        std::string out;
        EXPECT_EQ(CheckMap(std::string(HALTE_SOURCE_DIR) + "/data/maps/" + name, out), 0) << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
        EXPECT_NE(out.find("is fine"), std::string::npos) << out;
    }
}

// The map holds four separate faults, and all must be reported in one run: a key roads don't have,
// an unknown feature kind, a terminal 80 along a road 50 long, and a code without a start point.
// The order of the lines is not checked.
TEST(CheckMapTest, ABrokenMapPrintsEachProblemWithItsPathAndExits1) {
    test::TempDir dir;
    const std::string path = (dir.path() / "broken.json").string();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the child opens it.
    std::ofstream(path) << R"({"name": "Rusak", "nodes": [{"id": "a", "position": [0, 0, 0]}, {"id": "b", "position": [0, 0, 50]}],
        "roads": [{"id": "r", "nodes": ["a", "b"], "lanes": 2}],
        "features": [{"kind": "helipad", "id": "x", "position": [0, 0, 0]},
                     {"kind": "terminal", "id": "t", "road": "r", "along": 80, "data": {"code": "Rusak"}}]})";
    std::string out;
    EXPECT_EQ(CheckMap(path, out), 1) << out;
    for (const char* line : {"/roads/0/lanes: unknown key", "/features/0/kind: unknown kind \"helipad\"",
                             "/features/1/along: off its road", "/features/1/data/code: terminal code \"Rusak\" matches no start point",
                             "4 problems"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    // A file that can't be opened shares exit code 1 with a broken map; only the text tells them
    // apart.
    EXPECT_EQ(CheckMap((dir.path() / "missing.json").string(), out), 1);
    EXPECT_NE(out.find("cannot open"), std::string::npos) << out;
}

}  // namespace
