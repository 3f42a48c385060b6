// A stop signal in the middle of a drive, headless or in a window, ends it as a clean exit does:
// the frame finishes, the scene is disabled (the bus saves), exit code 0. The
// fuel and distance on disk are those of the report printed at the stop.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/ChildProcess.h"
#include "gui/XvfbServer.h"
#include "core/EasySaveManager.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StoreFile.h"
#include "support/EngineFixture.h"

namespace {

constexpr const char* kUnderWay = "halte: run under way";
constexpr float kTankLitres = 160.0f;
// The report shows distance to two decimals, fuel to one.
constexpr double kDistanceShown = 0.005;
constexpr double kFuelShown = 0.05;
// The report shows trip distance as the game shows it: raw kilometres times 16.
constexpr double kShownPerRawKm = 16.0;

struct Report {
    double km = -1.0, litres = -1.0;
};

Report ReadReport(const std::string& out) {
    Report r;
    const size_t at = out.find("bus: ");
    if (at != std::string::npos) std::sscanf(out.c_str() + at, "bus: %lf km driven, %lf of", &r.km, &r.litres);
    return r;
}

// Runs the game with `mode` until it is under way, stops it with `signal`, and
// checks the saved drive against the report it printed.
void StopMidDrive(const std::vector<std::string>& mode, int signal) {
    {
        test::TempDir saves;
        std::vector<std::string> args = {test::HalteBinary(), "--autopilot", "--seconds", "1000000", "--data-dir",
                                         saves.str()};
        args.insert(args.end(), mode.begin(), mode.end());
        test::ChildProcess game(args);
        ASSERT_TRUE(game.started());
        ASSERT_TRUE(game.WaitForErrorLine(kUnderWay)) << game.err();
        ASSERT_TRUE(game.Signal(signal));
        EXPECT_EQ(game.Finish(), 0) << strsignal(signal) << "\n" << game.err();
        EXPECT_NE(game.err().find("received; finishing the frame, saving the drive and exiting"), std::string::npos)
            << game.err();

        const Report shown = ReadReport(game.out());
        ASSERT_GE(shown.km, 0.0) << game.out();
        eng::StoreFile file(saves.path() / eng::StoreFile::kFileName);
        ASSERT_TRUE(file.isOpen());
        eng::SaveStore& store = file.save();
        ASSERT_TRUE(store.Exists(game::EasySaveManager::LAST_FUEL)) << strsignal(signal);
        const double km = store.LoadFloat(game::EasySaveManager::LAST_DISTANCE, -1.0f);
        const double litres = store.LoadFloat(game::EasySaveManager::LAST_FUEL, -1.0f);
        EXPECT_GT(km, 0.0) << "the drive under way is saved";
        EXPECT_LT(litres, kTankLitres) << "the fuel burnt is saved";
        EXPECT_NEAR(km * kShownPerRawKm, shown.km, kDistanceShown + km * 1e-6) << game.out();
        EXPECT_NEAR(litres, shown.litres, kFuelShown) << game.out();
    }
}

TEST(StopSignalTest, EachStopSignalMidDriveSavesTheDriveAndExitsCleanly) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        StopMidDrive({"--headless"}, signal);
    }
}

TEST(StopSignalTest, AWindowedDriveStopsAndSavesTheSameWay) {
    if (!test::XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed; the window cannot be tested here";
    test::XvfbServer x;
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    setenv("DISPLAY", x.display().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    StopMidDrive({"--size", "320x180"}, SIGHUP);  // SDL alone would have let SIGHUP kill the game
    unsetenv("DISPLAY");
}

}  // namespace
