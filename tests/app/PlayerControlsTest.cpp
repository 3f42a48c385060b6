// The player's controls file: the first windowed start writes a copy of the
// shipped controls into the save folder to edit; later starts read the
// player's copy, whatever it holds; a folder that takes no file falls back to
// the shipped controls with a log line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/ControlsFile.h"
#include "platform/store/DataFolder.h"
#include "support/EngineFixture.h"

namespace {

std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class PlayerControlsTest : public test::EngineTest {
protected:
    ~PlayerControlsTest() override { eng::DataFolder::SetPath({}); }
};

TEST_F(PlayerControlsTest, FirstStartWritesTheShippedControlsAndLaterStartsKeepThePlayersEdit) {
    eng::DataFolder::SetPath(dataDir.path());
    const auto own = dataDir.path() / "controls.json";
    EXPECT_EQ(app::PlayerControlsFile(), own.string());
    EXPECT_EQ(Read(own), Read(app::ShippedControlsFile()));
    EXPECT_TRUE(log.Contains("controls: wrote the default controls to " + own.string()));

    std::ofstream(own) << "{\"actions\": {}}";
    log.Clear();
    EXPECT_EQ(app::PlayerControlsFile(), own.string());
    EXPECT_EQ(Read(own), "{\"actions\": {}}");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PlayerControlsTest, WhateverStandsInThePlayersPlaceIsLeftForTheLoaderToName) {
    eng::DataFolder::SetPath(dataDir.path());
    const auto own = dataDir.path() / "controls.json";
    std::filesystem::create_symlink(dataDir.path() / "gone.json", own);
    EXPECT_EQ(app::PlayerControlsFile(), own.string());
    EXPECT_TRUE(std::filesystem::is_symlink(own));
}

TEST_F(PlayerControlsTest, AFolderThatTakesNoFileFallsBackToTheShippedControls) {
    const auto blocker = dataDir.path() / "not-a-folder";
    std::ofstream(blocker) << "x";
    eng::DataFolder::SetPath(blocker / "saves");
    EXPECT_EQ(app::PlayerControlsFile(), app::ShippedControlsFile().string());
    EXPECT_TRUE(log.Contains("; using " + app::ShippedControlsFile().string()));
}

}  // namespace
