/*
 * Turns the command line into an Options value in one left-to-right pass. ParseOptions matches
 * each argument against the known options, fetches a following value through one shared lambda,
 * and hands numeric text to small parsers that accept it only as a whole. The first problem ends
 * the pass with false and a message in error; what was stored before it stays in out, so the
 * caller may use out only after true.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace app {

namespace {

// Longer runs are a typo rather than a plan: a million simulated seconds is
// 60 million frames, already hours of real time.
constexpr double kMaxSeconds = 1000000.0;
// ParseSize enforces these limits, while Usage and the --size message spell them out as text, so a
// change here needs both edited too.
constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 16384;

// Two dashes are enough, so a bare "--" counts as an option, while "-5" does not and reaches the
// number parser, whose failure message names the allowed range.
bool LooksLikeOption(std::string_view v) { return v.size() > 1 && v[0] == '-' && v[1] == '-'; }

// The whole of `text` as an int; nothing left over.
bool WholeInt(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    // from_chars skips no leading blanks and stops at the first character it cannot use: for "64a"
    // ptr rests on the a, short of end, and the text is refused.
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

bool ParseSize(std::string_view v, int& w, int& h) {
    const size_t x = v.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    // For 1280x720 the x is at 4, giving 1280 and 720. In 1280x720x2 the second part is 720x2,
    // which leaves x2 over and fails. The sizes may already be written when the range test fails,
    // so w and h count only after true.
    return WholeInt(v.substr(0, x), w) && WholeInt(v.substr(x + 1), h) && w >= kMinWindowSide &&
           h >= kMinWindowSide && w <= kMaxWindowSide && h <= kMaxWindowSide;
}

bool ParseSeed(std::string_view v, uint32_t& out) {
    const char* end = v.data() + v.size();
    // Parsing straight into an unsigned 32-bit value makes the type the range check: 4294967296
    // comes back as out of range, and a minus sign is not accepted.
    auto [ptr, ec] = std::from_chars(v.data(), end, out);
    return ec == std::errc() && ptr == end && !v.empty();
}

bool ParseSeconds(const char* v, double& out) {
    char* end = nullptr;
    const double s = std::strtod(v, &end);
    // end == v means no number was read, and a character left at end refuses "10s". An overflow
    // such as 1e999 becomes infinite and fails isfinite, as nan does. Negative values must fail
    // because Options keeps -1 for no time limit. out stays untouched on failure.
    if (end == v || *end || !std::isfinite(s) || s < 0.0 || s > kMaxSeconds) return false;
    out = s;
    return true;
}

}  // namespace

const char* Usage() {
    return "usage: halte [options]\n"
           "  --headless         run without a window\n"
           "  --autopilot        let the built-in driver play\n"
           "  --seconds N        stop after N simulated seconds (0 to 1000000) and print a report\n"
           "  --seed N           which stops a trip calls at and who waits there (0 to 4294967295)\n"
           "  --scene NAME       start in the named scene\n"
           "  --screenshot FILE  write a PNG of the first frames drawn (with --seconds, of the frame that\n"
           "                     reaches them, at 60 frames a second of game time), then exit\n"
           "  --data-dir DIR     keep the saves in DIR\n"
           "  --size WxH         window size (default 1280x720, each side 64 to 16384)\n"
           "  --kinds            print the component kinds maps can use (JSON), then exit\n"
           "  --device-ads       run the ads as on a phone, against the ad library's desktop stand-in\n"
           "  --check-map FILE   check a map file, print each problem with its JSON path, then exit\n"
           "  --help             show this text\n"
           "SIGINT, SIGTERM and SIGHUP end the run after the current frame, saving the drive.\n";
}

bool ParseOptions(int argc, char** argv, Options& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // A missing value must not swallow the next option: `--data-dir --headless`
        // would otherwise make a folder named "--headless".
        auto value = [&](const char* flag) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(flag) + " needs a value";
                return nullptr;
            }
            if (LooksLikeOption(argv[i + 1])) {
                error = std::string(flag) + " needs a value, not the option " + argv[i + 1];
                return nullptr;
            }
            // i is captured by reference, so advancing it here makes the loop step over the value
            // rather than read it as an option.
            const char* v = argv[++i];
            if (!*v) {
                error = std::string(flag) + " needs a value, not an empty text";
                return nullptr;
            }
            return v;
        };
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--autopilot") {
            out.autopilot = true;
        } else if (a == "--kinds") {
            out.kinds = true;
        } else if (a == "--device-ads") {
            out.deviceAds = true;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--seconds") {
            const char* v = value("--seconds");
            if (!v) return false;
            if (!ParseSeconds(v, out.seconds)) {
                error = std::string("--seconds wants a number of seconds from 0 to 1000000, not ") + v;
                return false;
            }
        } else if (a == "--seed") {
            const char* v = value("--seed");
            if (!v) return false;
            uint32_t seed = 0;
            if (!ParseSeed(v, seed)) {
                error = std::string("--seed wants a whole number from 0 to 4294967295, not ") + v;
                return false;
            }
            // The field is optional, so an explicit 0 stays distinct from no seed at all.
            out.seed = seed;
        } else if (a == "--check-map") {
            const char* v = value("--check-map");
            if (!v) return false;
            out.checkMap = v;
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
            if (!ParseSize(v, out.width, out.height)) {
                error = std::string("--size wants WxH with each side from 64 to 16384, for example 1280x720, not ") + v;
                return false;
            }
        } else {
            error = "unknown option: " + a;
            return false;
        }
    }
    return true;
}

}  // namespace app
