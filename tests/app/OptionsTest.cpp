// Command-line options: good values parse; each bad one is refused by the game
// with a message naming the option, and exit code 2, before anything runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ChildProcess.h"
#include "app/Options.h"

namespace {

// Calls the parser as main would, with a program name in front, since argv[0] is not an option.
bool Parse(std::vector<std::string> args, app::Options& out, std::string& error) {
    args.insert(args.begin(), "halte");
    std::vector<char*> argv;
    // The pointers lead into the strings of `args`, so the program name has to be inserted before
    // this loop: a later insert could move the strings. They are valid only until Parse returns.
    for (auto& a : args) argv.push_back(a.data());
    return app::ParseOptions(int(argv.size()), argv.data(), out, error);
}

TEST(OptionsTest, GoodValuesParse) {
    app::Options o;
    std::string error;
    // The capital X in 800X600 is deliberate input: either case separates width from height, as
    // the refused sizes below use a small x.
    ASSERT_TRUE(Parse({"--headless", "--seconds", "2.5", "--size", "800X600", "--data-dir", "saves", "--scene",
                       "Showroom", "--screenshot", "shot.png"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_EQ(o.dataDir, "saves");
    EXPECT_EQ(o.scene, "Showroom");
    EXPECT_EQ(o.screenshot, "shot.png");
    EXPECT_FALSE(o.deviceAds);
    // A new Options for each parse, so that no value set by an earlier one can make a check pass.
    app::Options ads;
    ASSERT_TRUE(Parse({"--device-ads", "--headless"}, ads, error)) << error;
    EXPECT_TRUE(ads.deviceAds);
    // Both ends of the range are allowed, and so is exponent form: 1e3 is 1000 seconds.
    for (const char* seconds : {"0", "1000000", "1e3"}) {
        app::Options s;
        EXPECT_TRUE(Parse({"--seconds", seconds}, s, error)) << seconds << ": " << error;
    }
    // An absent seed stays distinct from seed 0, which the loop below passes as a real value.
    EXPECT_FALSE(o.seed.has_value()) << "no --seed: a new one each run";
    // The first entry is spelled as a std::pair to give the list its type; the braces after it
    // follow. 4294967295 is the largest 32-bit unsigned value, and the refused 4294967296 is one
    // more.
    for (const auto& [text, seed] : {std::pair{"0", 0u}, {"7", 7u}, {"4294967295", 4294967295u}}) {
        app::Options s;
        ASSERT_TRUE(Parse({"--seed", text}, s, error)) << text << ": " << error;
        EXPECT_EQ(s.seed, seed);
    }
}

TEST(OptionsTest, BadValuesAreRefusedWithTheirOptionNamedAndExitCode2) {
    struct Case {
        std::vector<std::string> args;
        // A fragment to be found in the error, not the whole of it; several cases give only its
        // beginning.
        const char* message;
    } cases[] = {
        {{"--seconds", "inf"}, "--seconds wants a number of seconds from 0 to 1000000, not inf"},
        {{"--seconds", "nan"}, "--seconds wants a number of seconds from 0 to 1000000, not nan"},
        {{"--seconds", "1e10"}, "--seconds wants a number of seconds from 0 to 1000000, not 1e10"},
        {{"--seconds", "35791395"}, "--seconds wants a number of seconds from 0 to 1000000, not 35791395"},
        {{"--seconds", "-1"}, "--seconds wants a number"},
        {{"--seconds", "3s"}, "--seconds wants a number"},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--seed", "-1"}, "--seed wants a whole number from 0 to 4294967295, not -1"},
        {{"--seed", "4294967296"}, "--seed wants a whole number"},
        {{"--seed", "12x"}, "--seed wants a whole number"},
        {{"--size", "1280x720junk"}, "--size wants WxH with each side from 64 to 16384, for example 1280x720, not 1280x720junk"},
        {{"--size", "1280x"}, "--size wants WxH"},
        {{"--size", "x720"}, "--size wants WxH"},
        {{"--size", "32x32"}, "--size wants WxH"},
        {{"--size", "99999999999x720"}, "--size wants WxH"},
        {{"--size", " 1280x720"}, "--size wants WxH"},
        {{"--data-dir", ""}, "--data-dir needs a value, not an empty text"},
        {{"--data-dir", "--headless"}, "--data-dir needs a value, not the option --headless"},
        {{"--scene", "--autopilot"}, "--scene needs a value, not the option --autopilot"},
        {{"--screenshot", ""}, "--screenshot needs a value, not an empty text"},
        {{"--fly"}, "unknown option: --fly"},
        {{"--device-ads=yes"}, "unknown option: --device-ads=yes"},
    };
    // Each case is checked twice: in this process through Parse, then by the built game, which
    // must also turn the refusal into its exit code and output.
    for (const auto& c : cases) {
        app::Options o;
        std::string error;
        EXPECT_FALSE(Parse(c.args, o, error)) << c.args[0];
        EXPECT_NE(error.find(c.message), std::string::npos) << c.args[0] << ": " << error;

        // The case's arguments go last, so that a lone --seconds really has nothing after it to
        // take as its value. With --headless in front, a case accepted by mistake would run
        // without a window.
        std::vector<std::string> argv = {test::HalteBinary(), "--headless"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        test::ChildProcess game(argv);
        ASSERT_TRUE(game.started());
        // Finish gives -1 for a child that was killed by a signal, so a crash cannot pass for a
        // refusal.
        EXPECT_EQ(game.Finish(), 2) << c.message;
        EXPECT_NE(game.err().find(c.message), std::string::npos) << game.err();
        EXPECT_NE(game.err().find("usage: halte"), std::string::npos);
        // Message and usage belong on standard error; anything on standard output would mean that
        // the game had gone past its options.
        EXPECT_TRUE(game.out().empty()) << "nothing may run: " << game.out();
    }
}

}  // namespace
