// The built-in driver plays a whole trip in Jakarta, headless: from Kampung
// Rambutan by at least three bus stops to Pulo Gadung, where the trip ends
// with passengers aboard; the run reports it in one line and exits 0. A run
// too short for a trip to end says so and is no failure.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "app/ChildProcess.h"
#include "support/EngineFixture.h"

namespace {

constexpr const char* kTripSeconds = "900";  // game seconds: the longest first trip of a seed takes about 600
// This text and the next two must match what the game prints. The report is looked for on its
// standard output, the door and trip-end lines in its log on standard error.
constexpr const char* kReportLine = "trip report: ";
constexpr const char* kDoorAtStop = "the door is open at halte-";
constexpr const char* kTripEnds = "the trip ends with";
constexpr int kLeastStops = 3;

// The -1 defaults mean "not read": a missing line, or one that breaks off early, leaves them in
// place and fails the checks for at least 0 or 1.
struct Report {
    int lines = 0;
    int trips = -1, passengers = -1, income = -1;
    double km = -1, fuelUsed = -1;
};

// Only a line that begins with the prefix counts. With several such lines the last one's values
// win, so callers that need exactly one must check `lines`.
Report ReadReport(const std::string& out) {
    Report r;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(kReportLine, 0) != 0) continue;
        ++r.lines;
        // The format repeats the text of kReportLine, so the two must change together. Reading
        // stops at the first mismatch and leaves the later fields at -1.
        std::sscanf(line.c_str(), "trip report: trips=%d passengers=%d km=%lf fuel_used=%lf income=%d", &r.trips,
                    &r.passengers, &r.km, &r.fuelUsed, &r.income);
    }
    return r;
}

// Counts the matches that start before `until`; the default takes in the whole text.
int Count(const std::string& text, const std::string& what, size_t until = std::string::npos) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos && at < until; at = text.find(what, at + 1)) ++n;
    return n;
}

class AutopilotTripTest : public ::testing::TestWithParam<int> {};

TEST_P(AutopilotTripTest, EndsATripAtTheOtherTerminalByThreeStopsWithPassengers) {
    test::TempDir saves;
    const std::string seed = std::to_string(GetParam());
    test::ChildProcess game({test::HalteBinary(), "--headless", "--autopilot", "--seconds", kTripSeconds, "--seed",
                             seed, "--data-dir", saves.str()});
    ASSERT_TRUE(game.started());
    // Finish reads both pipes to their end, so out() and err() are complete only after it.
    EXPECT_EQ(game.Finish(), 0) << game.out() << game.err();

    const std::string& log = game.err();
    const size_t end = log.find(kTripEnds);
    ASSERT_NE(end, std::string::npos) << log;
    EXPECT_NE(log.find("terminal-pulo-gadung; the trip ends"), std::string::npos) << "the trip ends at the other terminal\n" << log;
    // The run may go on into further trips, so only doors opened before the first trip's end
    // count. Repeated calls at one stop would each count.
    EXPECT_GE(Count(log, kDoorAtStop, end), kLeastStops) << "stops called at before the trip ends\n" << log;

    const Report r = ReadReport(game.out());
    EXPECT_EQ(r.lines, 1) << game.out();
    EXPECT_GE(r.trips, 1) << game.out();
    EXPECT_GE(r.passengers, 1) << game.out();
    EXPECT_GT(r.km, 0.0) << game.out();
    EXPECT_GT(r.fuelUsed, 0.0) << game.out();
    EXPECT_GT(r.income, 0) << game.out();
    EXPECT_NE(game.out().find("seed=" + seed), std::string::npos) << game.out();
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutopilotTripTest, ::testing::Values(1, 7, 13, 20));

TEST(AutopilotTripTest, ARunTooShortForATripSaysSoAndIsNoFailure) {
    test::TempDir saves;
    test::ChildProcess game(
        {test::HalteBinary(), "--headless", "--autopilot", "--seconds", "20", "--seed", "1", "--data-dir", saves.str()});
    ASSERT_TRUE(game.started());
    EXPECT_EQ(game.Finish(), 0) << game.out();
    // 0 rather than -1 shows that the report line was printed and read, with no trip in it.
    EXPECT_EQ(ReadReport(game.out()).trips, 0) << game.out();
    EXPECT_NE(game.err().find("no trip ended in 20 s"), std::string::npos) << game.err();
}

TEST(AutopilotTripTest, TheSameSeedPlansTheSameTrip) {
    std::string plans[2];
    for (std::string& plan : plans) {
        // A fresh folder for each run keeps the first run's save from shaping the second run's
        // plan.
        test::TempDir saves;
        test::ChildProcess game({test::HalteBinary(), "--headless", "--autopilot", "--seconds", "1", "--seed", "42",
                                 "--data-dir", saves.str()});
        ASSERT_TRUE(game.started());
        game.Finish();
        const size_t at = game.err().find("trip: ");
        ASSERT_NE(at, std::string::npos) << game.err();
        // Takes the text from "trip: " up to the line's end, or to the end of the log if no
        // newline follows.
        plan = game.err().substr(at, game.err().find('\n', at) - at);
    }
    EXPECT_EQ(plans[0], plans[1]);
}

}  // namespace
