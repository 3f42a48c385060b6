#include <cstdio>
#include <filesystem>

#include "app/Options.h"
#include "core/BusElementAssistant.h"
#include "core/MoneyManager.h"
#include "platform/desktop/DesktopApp.h"
#include "platform/engine/ComponentKinds.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/store/DataFolder.h"
#include "platform/vehicle/CarController.h"
#include "scenes/Autopilot.h"
#include "scenes/SceneKinds.h"
#include "scenes/SceneNames.h"

namespace app {

static std::string FirstScene(const Options& opt) {
    return opt.scene.empty() ? std::string(scenes::kFirstScene) : opt.scene;
}

static void PrintReport(int frames) {
    std::printf("frames run: %d\nsimulated seconds: %.2f\nscene: %s\n", frames, eng::Time::timeAsDouble,
                eng::SceneManager::GetActiveScene() ? eng::SceneManager::GetActiveScene()->name().c_str() : "-");
    if (game::BusElementAssistant::_Instance) {
        const eng::CarController* car = game::BusElementAssistant::Vehicle();
        std::printf("bus: %.2f km driven, %.1f of %.0f litres, %.1f km/h, door %s\n",
                    game::BusElementAssistant::TotalDistance(), game::BusElementAssistant::Fuel(),
                    game::BusElementAssistant::MaxFuel(), car ? car->speed : 0.0f,
                    game::BusElementAssistant::DoorOpen() ? "open" : "closed");
    }
    if (game::MoneyManager::_Instance) std::printf("balance: %d\n", game::MoneyManager::_Instance->money);
}

static int RunHeadless(const Options& opt) {
    eng::Engine engine;
    if (!eng::SceneManager::LoadScene(FirstScene(opt))) return 1;
    const double seconds = opt.seconds >= 0 ? opt.seconds : 10.0;
    PrintReport(engine.Advance(seconds, 60.0f));
    return 0;
}

// The player's own copy in the save folder wins over the shipped controls.
static std::string ControlsFile() {
    const std::filesystem::path own = eng::DataFolder::Path() / "controls.json";
    std::error_code ec;
    if (std::filesystem::exists(own, ec)) return own.string();
    return std::string(HALTE_DATA_DIR) + "/input/controls.json";
}

static int RunWindow(const Options& opt) {
    eng::Engine engine;
    eng::DesktopApp desktop(engine);
    eng::DesktopOptions d;
    d.width = opt.width;
    d.height = opt.height;
    d.screenshot = opt.screenshot;
    d.seconds = opt.seconds;
    d.inputMapFile = ControlsFile();
    if (!desktop.Open(d)) {
        eng::Log("the window could not be opened; run with --headless to play without one");
        return 1;
    }
    if (!eng::SceneManager::LoadScene(FirstScene(opt))) return 1;
    const int code = desktop.Run();
    if (opt.seconds >= 0) PrintReport(desktop.framesDrawn());
    return code;
}

int Run(const Options& opt) {
    if (!opt.dataDir.empty()) eng::DataFolder::SetPath(opt.dataDir);
    scenes::autopilot = opt.autopilot;
    scenes::RegisterKinds();
    if (opt.kinds) {
        std::printf("%s\n", eng::ComponentKinds::Describe().dump(2).c_str());
        return 0;
    }
    return opt.headless ? RunHeadless(opt) : RunWindow(opt);
}

}  // namespace app
