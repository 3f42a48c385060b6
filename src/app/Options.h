#pragma once
// Command-line options of halte.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    bool autopilot = false;
    bool help = false;
    bool kinds = false;  // print the component kinds maps can use, then exit
    bool deviceAds = false;  // the ad bridge's phone path against the desktop stand-in of the ad library
    double seconds = -1.0;  // < 0: run until quit
    std::optional<uint32_t> seed;  // none: a new one each run
    std::string checkMap;  // a map file to check, then exit (1 when it has problems)
    std::string scene;
    std::string screenshot;
    std::string dataDir;
    int width = 1280;
    int height = 720;
};

bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
const char* Usage();
int Run(const Options& opt);

}  // namespace app
