// A controls file the player broke, or something else in its place, never stops
// the game: each is refused quickly with a log line that names the problem, and
// every default stays. Wrong entries are summarised, not logged one by one.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/desktop/InputMap.h"
#include "support/EngineFixture.h"

namespace {

using eng::InputMap;
using eng::KeyCode;

// Feeds broken, oversized and unreadable controls files to the input map and checks the result,
// the log and the bindings left behind. Each test starts from a fresh default map. LoadFile is
// used where the file itself is the problem, and LoadText where only the content matters. The log
// is part of what is tested: the number of lines is checked as well as their wording.
class ControlsFileLoadTest : public test::EngineTest {
protected:
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the path is returned.
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const auto path = dataDir.path() / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Compares keys and pad bindings by action name against a fresh set of defaults. Actions added
    // beyond the defaults would go unnoticed, and a missing one would be a null dereference.
    static bool KeepsDefaults(const InputMap& m) {
        const InputMap d = InputMap::Defaults();
        for (const auto& a : d.actions())
            if (m.Find(a.name)->keys != a.keys || m.Find(a.name)->pad != a.pad) return false;
        return true;
    }
};

// Wraps depth pairs of brackets in 33 other characters. Depth 100000 gives 200033 bytes, the size
// quoted in the expected message; depth 20 gives only 73 bytes, so it passes the size limit and
// fails on nesting.
std::string Nested(int depth) {
    return R"({"actions": {"horn": {"keys": )" + std::string(size_t(depth), '[') + std::string(size_t(depth), ']') +
           "}}}";
}

TEST_F(ControlsFileLoadTest, BadFilesAreRefusedByNameAndKeepEveryDefault) {
    const auto folder = dataDir.path() / "a-folder";
    std::filesystem::create_directory(folder);
    const auto loop = dataDir.path() / "loop.json";
    // A link to itself can never be resolved, so opening it fails with the symbolic link error.
    std::filesystem::create_symlink(loop, loop);
    // An ordinary blocking open of a pipe for reading waits for a writer. None exists here, so a
    // loader that did that would hang the test.
    const auto fifo = dataDir.path() / "fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::filesystem::path path;
        const char* message;
    } cases[] = {
        {Write("deep.json", Nested(100000)), "is too large (200033 bytes, at most 65536)"},
        {Write("nested.json", Nested(20)), "is nested more than 16 levels deep"},
        {Write("big.json", std::string(70000, ' ') + "{}"), "is too large"},
        {Write("broken.json", "{\"actions\": "), "is damaged"},
        {fifo, "is not a regular file"},
        {folder, "is not a regular file"},
        {loop, "cannot be opened (Too many levels of symbolic links)"},
        {dataDir.path() / "none.json", "controls file not found"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the count of one line below belongs to this file alone.
        log.Clear();
        InputMap m = InputMap::Defaults();
        EXPECT_FALSE(m.LoadFile(c.path.string())) << c.path;
        EXPECT_TRUE(KeepsDefaults(m)) << c.path;
        ASSERT_EQ(log.lines().size(), 1u) << c.path;
        EXPECT_NE(log.lines()[0].find(c.message), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find("; using the default controls"), std::string::npos) << log.lines()[0];
    }
}

TEST_F(ControlsFileLoadTest, AFileThePlayerCannotReadIsNotReportedAsMissing) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file; file modes cannot refuse it";
    const auto path = Write("locked.json", "{\"actions\": {}}");
    std::filesystem::permissions(path, std::filesystem::perms::none);
    InputMap m = InputMap::Defaults();
    EXPECT_FALSE(m.LoadFile(path.string()));
    EXPECT_TRUE(log.Contains("cannot be opened (Permission denied)"));
    EXPECT_FALSE(log.Contains("not found"));
}

TEST_F(ControlsFileLoadTest, DeepNestingInTextIsRefusedWithoutBuildingIt) {
    InputMap m = InputMap::Defaults();
    // About 60,000 bytes, under the 65536 limit for files, so nesting is the only reason to refuse
    // it.
    std::string deep = "{\"actions\": {\"horn\": {\"keys\": [\"K\"], \"pad\": ";
    deep += std::string(30000, '[') + std::string(30000, ']') + "}}}";
    EXPECT_FALSE(m.LoadText(deep, "deep"));
    EXPECT_TRUE(log.Contains("controls file deep is nested more than 16 levels deep"));
    // Brackets inside names are text, not nesting.
    EXPECT_TRUE(m.LoadText(R"({"actions": {"horn": {"keys": ["K"], "pad": ["[[[[[[[[[[[[[[[[[[[[\"{{{{{{{{{{{{{{{{{{"]}}})",
                           "brackets"));
    // The pad name also holds an escaped quote. A scan that took it for the end of the string
    // would count the braces after it as nesting.
    EXPECT_EQ(m.Find("horn")->keys, std::vector<KeyCode>{KeyCode::K});
}

TEST_F(ControlsFileLoadTest, ManyWrongEntriesMakeOneLineEach) {
    // Of the five entries only "K" is a key. The log quotes the first three wrong ones, an array
    // just as "(array)", and counts the fourth as 1 more.
    std::string text = "{\"actions\": {\"horn\": {\"keys\": [\"K\", \"Bogus\", 7, [[1]], \"Nope\"]}";
    const int unknown = 3000;
    for (int i = 0; i < unknown; ++i) text += ",\"fly" + std::to_string(i) + "\": {}";
    text += ", \"bad\\nname\": 1}}";
    InputMap m = InputMap::Defaults();
    // False here does not mean that nothing was taken: horn still ends up with K.
    EXPECT_FALSE(m.LoadText(text, "edited"));
    EXPECT_EQ(m.Find("horn")->keys, std::vector<KeyCode>{KeyCode::K});
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0],
              "controls file edited: action horn has 4 unknown keys (ignored): \"Bogus\", 7, (array) and 1 more");
    // The 3000 generated names and "bad\nname" make 3001; three are quoted, which leaves 2998.
    EXPECT_NE(log.lines()[1].find("controls file edited: 3001 unknown actions (ignored): "), std::string::npos)
        << log.lines()[1];
    EXPECT_NE(log.lines()[1].find(" and 2998 more"), std::string::npos) << log.lines()[1];
    EXPECT_EQ(log.lines()[1].find('\n'), std::string::npos) << "names from the file cannot break the log line";
}

}  // namespace
