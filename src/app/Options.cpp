#include "app/Options.h"

#include <cstdlib>
#include <cstring>

namespace app {

const char* Usage() {
    return "usage: halte [options]\n"
           "  --headless         run without a window\n"
           "  --autopilot        let the built-in driver play\n"
           "  --seconds N        stop after N simulated seconds and print a report\n"
           "  --scene NAME       start in the named scene\n"
           "  --screenshot FILE  write a PNG of the first frames drawn, then exit\n"
           "  --data-dir DIR     keep the saves in DIR\n"
           "  --size WxH         window size (default 1280x720)\n"
           "  --kinds            print the component kinds maps can use (JSON), then exit\n"
           "  --help             show this text\n";
}

bool ParseOptions(int argc, char** argv, Options& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* flag) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(flag) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--autopilot") {
            out.autopilot = true;
        } else if (a == "--kinds") {
            out.kinds = true;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--seconds") {
            const char* v = value("--seconds");
            if (!v) return false;
            char* end = nullptr;
            out.seconds = std::strtod(v, &end);
            if (end == v || *end || out.seconds < 0) {
                error = "--seconds wants a number of seconds";
                return false;
            }
        } else if (a == "--scene") {
            const char* v = value("--scene");
            if (!v) return false;
            out.scene = v;
        } else if (a == "--screenshot") {
            const char* v = value("--screenshot");
            if (!v) return false;
            out.screenshot = v;
        } else if (a == "--data-dir") {
            const char* v = value("--data-dir");
            if (!v) return false;
            out.dataDir = v;
        } else if (a == "--size") {
            const char* v = value("--size");
            if (!v) return false;
            int w = 0, h = 0;
            char x = 0;
            if (std::sscanf(v, "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w < 64 || h < 64) {
                error = "--size wants WxH, for example 1280x720";
                return false;
            }
            out.width = w;
            out.height = h;
        } else {
            error = "unknown option: " + a;
            return false;
        }
    }
    return true;
}

}  // namespace app
