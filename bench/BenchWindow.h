#pragma once
// Opens the game's window for a window benchmark (vsync off, so frames are not
// held to the display's rate), or marks the benchmark skipped and says why.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/desktop/DesktopApp.h"

namespace bench {

inline bool OpenBenchWindow(benchmark::State& state, eng::DesktopApp& app) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under Xvfb with DISPLAY set");
        return false;
    }
    eng::DesktopOptions options;
    options.vsync = false;
    if (!app.Open(options)) {
        state.SkipWithError("the window could not be opened");
        return false;
    }
    return true;
}

}  // namespace bench
