// A drive killed outright (no chance to save on the way out) after passing a
// checkpoint resumes at that checkpoint with its trip counters.
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <string>

#include "app/ChildProcess.h"
#include "core/EasySaveManager.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StoreFile.h"
#include "support/EngineFixture.h"

namespace {

constexpr const char* kSaved = "the drive is saved at";
constexpr int kCheckPointsBeforeTheKill = 2;  // the second one, so passengers boarded at a stop on the way
constexpr double kShownPerRawKm = 16.0;
constexpr double kDistanceShown = 0.005;
constexpr double kPlacedWithin = 1.0;   // metres: the bus settles onto its wheels once placed
constexpr double kHeightWithin = 1.5;
constexpr double kSettlingKmShown = kPlacedWithin / 1000.0 * kShownPerRawKm;  // the distance it may roll settling

struct Saved {
    float x = 0, y = 0, z = 0;
    double km = -1;
    int passengers = -1, telolet = -1;
};

struct Shown {
    double km = -1;
    double x = NAN, y = NAN, z = NAN;
    int passengers = -1, telolet = -1;
};

Shown ReadReport(const std::string& out) {
    Shown r;
    if (size_t at = out.find("bus: "); at != std::string::npos) std::sscanf(out.c_str() + at, "bus: %lf km", &r.km);
    if (size_t at = out.find("passengers: "); at != std::string::npos)
        std::sscanf(out.c_str() + at, "passengers: %d seated", &r.passengers);
    if (size_t at = out.find("bus at: "); at != std::string::npos)
        std::sscanf(out.c_str() + at, "bus at: %lf %lf %lf, %d telolet", &r.x, &r.y, &r.z, &r.telolet);
    return r;
}

TEST(ResumeKillTest, ADriveKilledAfterACheckPointResumesThereWithItsCounters) {
    test::TempDir saves;
    {
        test::ChildProcess game({test::HalteBinary(), "--headless", "--autopilot", "--seconds", "600", "--data-dir",
                                 saves.str()});
        ASSERT_TRUE(game.started());
        for (int i = 0; i < kCheckPointsBeforeTheKill; ++i)
            ASSERT_TRUE(game.WaitForErrorLine(kSaved)) << "the built-in driver passes checkpoints on its lap\n"
                                                       << game.err();
        ASSERT_TRUE(game.Signal(SIGKILL));
        EXPECT_EQ(game.Finish(), -1) << "killed, not exited";
    }

    Saved saved;
    {
        eng::StoreFile file(saves.path() / eng::StoreFile::kFileName);
        ASSERT_TRUE(file.isOpen());
        eng::SaveStore& store = file.save();
        ASSERT_TRUE(store.Exists(game::EasySaveManager::LAST_POS));
        const eng::Vector3 at = store.LoadVector3(game::EasySaveManager::LAST_POS);
        saved = {at.x, at.y, at.z, store.LoadFloat(game::EasySaveManager::LAST_DISTANCE, -1.0f),
                 store.LoadInt(game::EasySaveManager::LAST_PASSENGER, -1),
                 store.LoadInt(game::EasySaveManager::LAST_TELOLET, -1)};
    }
    ASSERT_GT(saved.km, 0.0);

    // Started again with nobody at the wheel: the bus stands where the checkpoint saved it.
    test::ChildProcess again({test::HalteBinary(), "--headless", "--seconds", "3", "--data-dir", saves.str()});
    ASSERT_TRUE(again.started());
    ASSERT_EQ(again.Finish(), 0) << again.err();
    const Shown shown = ReadReport(again.out());
    EXPECT_NEAR(shown.x, saved.x, kPlacedWithin) << again.out();
    EXPECT_NEAR(shown.z, saved.z, kPlacedWithin) << again.out();
    EXPECT_NEAR(shown.y, saved.y, kHeightWithin) << again.out();
    EXPECT_EQ(shown.passengers, saved.passengers) << again.out();
    EXPECT_EQ(shown.telolet, saved.telolet) << again.out();
    EXPECT_NEAR(shown.km, saved.km * kShownPerRawKm, kDistanceShown + kSettlingKmShown) << again.out();
}

// Killed after boarding at a stop and passing a checkpoint, the drive goes on
// from that checkpoint with its passengers, and the built-in driver ends the
// trip at the terminal with them aboard.
TEST(ResumeKillTest, ADriveKilledAfterAStopGoesOnToEndItsTripWithThosePassengers) {
    test::TempDir saves;
    {
        test::ChildProcess game({test::HalteBinary(), "--headless", "--autopilot", "--seconds", "900", "--seed", "1",
                                 "--data-dir", saves.str()});
        ASSERT_TRUE(game.started());
        ASSERT_TRUE(game.WaitForErrorLine("the door is open at halte-")) << game.err();
        ASSERT_TRUE(game.WaitForErrorLine(kSaved)) << "a checkpoint after the stop\n" << game.err();
        ASSERT_TRUE(game.Signal(SIGKILL));
        game.Finish();
    }
    int seated = -1;
    {
        eng::StoreFile file(saves.path() / eng::StoreFile::kFileName);
        ASSERT_TRUE(file.isOpen());
        seated = file.save().LoadInt(game::EasySaveManager::LAST_PASSENGER, -1);
    }
    ASSERT_GT(seated, 0) << "passengers boarded before the checkpoint";

    test::ChildProcess again({test::HalteBinary(), "--headless", "--autopilot", "--seconds", "900", "--seed", "1",
                              "--data-dir", saves.str()});
    ASSERT_TRUE(again.started());
    EXPECT_EQ(again.Finish(), 0) << again.out() << again.err();
    EXPECT_NE(again.err().find("the saved drive goes on"), std::string::npos) << again.err();
    int trips = -1, passengers = -1;
    const size_t at = again.out().find("trip report: ");
    ASSERT_NE(at, std::string::npos) << again.out();
    std::sscanf(again.out().c_str() + at, "trip report: trips=%d passengers=%d", &trips, &passengers);
    EXPECT_GE(trips, 1) << again.out();
    EXPECT_GE(passengers, seated) << "those seated before the kill are still aboard at the trip's end\n" << again.out();
}

}  // namespace
