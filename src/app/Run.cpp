#include <cstdio>

#include "app/Options.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "scenes/SceneNames.h"

namespace app {

static int RunHeadless(const Options& opt) {
    eng::Engine engine;
    const std::string first = opt.scene.empty() ? std::string(scenes::kFirstScene) : opt.scene;
    if (!eng::SceneManager::LoadScene(first)) return 1;
    const double seconds = opt.seconds >= 0 ? opt.seconds : 10.0;
    int frames = engine.Advance(seconds, 60.0f);
    std::printf("frames run: %d\nsimulated seconds: %.2f\nscene: %s\n", frames, eng::Time::timeAsDouble,
                eng::SceneManager::GetActiveScene() ? eng::SceneManager::GetActiveScene()->name().c_str() : "-");
    return 0;
}

int Run(const Options& opt) {
    if (!opt.headless) eng::Log("the window is not available in this build; running headless");
    return RunHeadless(opt);
}

}  // namespace app
