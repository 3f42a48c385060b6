// halte: the game. With --headless it runs the same scenes with no window.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/Options.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"

int main(int argc, char** argv) {
    app::Options opt;
    std::string error;
    if (!app::ParseOptions(argc, argv, opt, error)) {
        if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
        std::fputs(app::Usage(), stderr);
        return 2;
    }
    if (opt.help) {
        std::fputs(app::Usage(), stdout);
        return 0;
    }
    return app::Run(opt);
}
