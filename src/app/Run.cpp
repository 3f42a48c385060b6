#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <filesystem>
#include <random>

#include "app/ControlsFile.h"
#include "app/Options.h"
#include "app/StopSignals.h"
#include "ads/ApiAds.h"
#include "core/BusElementAssistant.h"
#include "core/MoneyManager.h"
#include "platform/desktop/DesktopApp.h"
#include "platform/engine/ComponentKinds.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/store/DataFolder.h"
#include "platform/vehicle/CarController.h"
#include "scenes/Autopilot.h"
#include "scenes/TripLedger.h"
#include "scenes/TripPlanner.h"
#include "scenes/SceneKinds.h"
#include "scenes/SceneNames.h"
#include "traffic/AIManager.h"
#include "traffic/AIWheelDrive.h"
#include "world/map/MapFile.h"

namespace app {

namespace {

constexpr double kDefaultHeadlessSeconds = 10.0;
constexpr float kHeadlessFrameRate = 60.0f;
constexpr double kUnderWayAfterSeconds = 1.0;
// Game seconds in which the built-in driver's first trip of any seed ends
// (the longest takes about 600): a shorter run is a look at the drive, not a trip.
constexpr double kTripJudgedSeconds = 900.0;

std::string FirstScene(const Options& opt) {
    return opt.scene.empty() ? std::string(scenes::kFirstScene) : opt.scene;
}

void PrintReport(int64_t frames) {
    std::printf("frames run: %lld\nsimulated seconds: %.2f\nscene: %s\n", static_cast<long long>(frames),
                eng::Time::timeAsDouble,
                eng::SceneManager::GetActiveScene() ? eng::SceneManager::GetActiveScene()->name().c_str() : "-");
    if (game::BusElementAssistant::_Instance) {
        const eng::CarController* car = game::BusElementAssistant::Vehicle();
        std::printf("bus: %.2f km driven, %.1f of %.0f litres, %.1f km/h, door %s\n",
                    game::BusElementAssistant::TotalDistance(), game::BusElementAssistant::Fuel(),
                    game::BusElementAssistant::MaxFuel(), car ? car->speed : 0.0f,
                    game::BusElementAssistant::DoorOpen() ? "open" : "closed");
        std::printf("passengers: %d seated\n", game::BusElementAssistant::TotalPassenger());
        // Where the bus stands and its cheers: what a resumed drive must bring back.
        const eng::Vector3 at = game::BusElementAssistant::_Instance->transform().position();
        std::printf("bus at: %.1f %.1f %.1f, %d telolet cheers\n", static_cast<double>(at.x),
                    static_cast<double>(at.y), static_cast<double>(at.z), game::BusElementAssistant::TeloletCount());
    }
    if (game::AIManager* traffic = game::AIManager::_Instance.get())
        std::printf("traffic: %zu cars out, %d counted of %d\n",
                    eng::Engine::Get().FindObjectsOfType<game::AIWheelDrive>().size(), traffic->spawnedAI,
                    traffic->maxAI);
    if (game::MoneyManager::_Instance) std::printf("balance: %d\n", game::MoneyManager::_Instance->money);
    std::printf("trip report: %s seed=%u\n", scenes::TripLedger::Line().c_str(), scenes::TripPlanner::seed);
    std::fflush(stdout);
}

// The built-in driver has played well when some trip ended with passengers
// aboard; a run a stop signal ended was cut short, not played out, and exits
// as any stopped run; so does one too short for a trip to end.
int AutopilotCode(const Options& opt, int code, double seconds) {
    if (!opt.autopilot || code != 0 || StopSignals::Requested()) return code;
    if (scenes::TripLedger::totals.tripsWithPassengers > 0) return 0;
    if (seconds < kTripJudgedSeconds) {
        eng::Log("halte: no trip ended in " + std::to_string(static_cast<int>(seconds)) +
                 " s; the built-in driver's trip is judged in runs of " +
                 std::to_string(static_cast<int>(kTripJudgedSeconds)) + " s or more");
        return 0;
    }
    eng::Log("halte: the built-in driver ended no trip with passengers aboard");
    return 2;
}

// Says once, after the first second of game time, that the run is under way:
// a watcher then knows the drive has begun and that a stop signal saves it.
class UnderWayNotice {
public:
    void Check() {
        // Tests game time, not real time, so a run shorter than one simulated second never says
        // it.
        if (said_ || eng::Time::timeAsDouble < kUnderWayAfterSeconds) return;
        said_ = true;
        eng::Log("halte: run under way; SIGINT, SIGTERM or SIGHUP stops it and saves the drive");
    }

private:
    bool said_ = false;
};

// A stop signal ends the run like closing the window: components hear the
// quit, and the engine's teardown disables the scene, which saves the drive.
void StopForSignal(eng::Engine& engine) {
    eng::Log(std::string("halte: ") + StopSignals::Name(StopSignals::Which()) +
             " received; finishing the frame, saving the drive and exiting");
    engine.Quit();
}

// Prints each problem of the map with its place in the file; 1 when there are any.
int CheckMap(const std::string& path) {
    const game::map::MapFile file = game::map::MapFile::Load(path);
    for (const auto& p : file.problems) std::printf("%s: %s\n", path.c_str(), p.Line().c_str());
    if (!file.ok()) {
        std::printf("%s: %zu %s\n", path.c_str(), file.problems.size(), file.problems.size() == 1 ? "problem" : "problems");
        return 1;
    }
    const auto& map = file.map;
    std::printf("%s: %s is fine: %zu nodes, %zu roads, %zu junctions, %zu blocks, %zu features, %zu lane points\n",
                path.c_str(), map.name.c_str(), map.nodes.size(), map.roads.size(), map.junctions.size(),
                map.blocks.size(), map.features.size(), file.lanes.points.size());
    return 0;
}

int RunHeadless(const Options& opt) {
    eng::Engine engine;
    if (!eng::SceneManager::LoadScene(FirstScene(opt))) return 1;
    const double seconds = opt.seconds >= 0 ? opt.seconds : kDefaultHeadlessSeconds;
    const auto frames = static_cast<int64_t>(std::llround(seconds * kHeadlessFrameRate));
    UnderWayNotice notice;
    int64_t run = 0;
    while (run < frames && !engine.quitRequested() && !StopSignals::Requested()) {
        engine.Frame(1.0f / kHeadlessFrameRate);
        ++run;
        notice.Check();
    }
    if (StopSignals::Requested()) StopForSignal(engine);
    PrintReport(run);
    return AutopilotCode(opt, 0, seconds);
}

int RunWindow(const Options& opt) {
    eng::Engine engine;
    eng::DesktopApp desktop(engine);
    eng::DesktopOptions d;
    d.width = opt.width;
    d.height = opt.height;
    d.screenshot = opt.screenshot;
    d.seconds = opt.seconds;
    d.inputMapFile = PlayerControlsFile();
    d.stopRequested = [notice = UnderWayNotice()]() mutable {
        notice.Check();
        return StopSignals::Requested();
    };
    if (!desktop.Open(d)) {
        eng::Log("the window could not be opened; run with --headless to play without one");
        return 1;
    }
    if (!eng::SceneManager::LoadScene(FirstScene(opt))) return 1;
    const int code = desktop.Run();
    if (StopSignals::Requested()) StopForSignal(engine);
    if (opt.seconds >= 0) PrintReport(desktop.framesDrawn());
    return opt.seconds >= 0 && opt.screenshot.empty() ? AutopilotCode(opt, code, opt.seconds) : code;
}

}  // namespace

int Run(const Options& opt) {
    StopSignals::Install();
    if (!opt.dataDir.empty()) eng::DataFolder::SetPath(opt.dataDir);
    scenes::autopilot = opt.autopilot;
    // One seed draws both the trip's stops and the passengers waiting at them.
    scenes::TripPlanner::seed = opt.seed ? *opt.seed : std::random_device()();
    scenes::TripPlanner::drawStops = opt.seed || opt.autopilot;
    eng::Random::InitState(scenes::TripPlanner::seed);
    game::ApiAds::devicePathOnDesktop = opt.deviceAds;
    scenes::RegisterKinds();
    if (!opt.checkMap.empty()) return CheckMap(opt.checkMap);
    if (opt.kinds) {
        std::printf("%s\n", eng::ComponentKinds::Describe().dump(2).c_str());
        return 0;
    }
    return opt.headless ? RunHeadless(opt) : RunWindow(opt);
}

}  // namespace app
