// Forty traffic cars in Jakarta for ten simulated minutes, headless, with the
// built-in driver taking the bus round its lap: how many cars stood still
// longer than 30 s (a jam that does not clear), how often they touched each
// other, the bus or the kerbs, how many ended on their side, and what a frame
// costs. Argument: 0 with the cars' give-up-when-stuck switched off (the
// honest count of jams), 1 as they play.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "Percentiles.h"
#include "core/BusElementAssistant.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/DataFolder.h"
#include "platform/store/StoreFile.h"
#include "scenes/Autopilot.h"
#include "scenes/SceneKinds.h"
#include "scenes/SceneNames.h"
#include "traffic/AIManager.h"
#include "traffic/AIWheelDrive.h"
#include "traffic/TrafficLayers.h"
#include "traffic/TrafficSeed.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrameSeconds = 1.0f / 60.0f;
// Upper bound on the wait for the bus: 20,000 frames of 1/60 s are about 333 simulated seconds.
constexpr int kMaxStartFrames = 20000;
constexpr float kRunSeconds = 600.0f;
constexpr float kStuckSeconds = 30.0f;
// Compared with the absolute speed, so a car reversing faster than this counts as moving.
constexpr float kStandingKmh = 1.0f;
constexpr int kCars = 40;

// Kept in a global because the counters sit on many cars and add to one total; the benchmark
// zeroes it before each run.
struct Touches {
    int cars = 0, bus = 0, scenery = 0;
};
Touches g_touches;

// Counts what a car's body runs into.
class TouchCounter : public eng::Component {
public:
    void OnCollisionEnter(const eng::Collision& c) override {
        // A contact without a game object is treated as layer 0.
        const int layer = c.gameObject ? c.gameObject->layer : 0;
        if (layer == game::TrafficLayers::Car())
            ++g_touches.cars;  // heard by both cars: halved below
        else if (layer == game::TrafficLayers::Player())
            ++g_touches.bus;
        else
            ++g_touches.scenery;
    }
};

// Gives the run a data folder of its own, named by process id, and removes it at the end. The
// default store is closed before each change of path.
struct Saves {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("halte-bench-traffic-" + std::to_string(::getpid()));
    Saves() {
        std::filesystem::create_directories(dir);
        eng::StoreFile::CloseDefault();
        eng::DataFolder::SetPath(dir);
        scenes::RegisterKinds();
    }
    ~Saves() {
        eng::StoreFile::CloseDefault();
        eng::DataFolder::SetPath({});
        // The error_code overload keeps a failed removal from throwing out of the destructor,
        // which would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

// Waits for a drivable bus, seeds the cars round it, then steps the simulation and inspects each
// car after every frame.
void BM_FortyCarsTenMinutesInJakarta(benchmark::State& state) {
    eng::LogCapture quiet;
    // Declared before the engine, so the folder outlives it.
    Saves saves;
    const bool giveUpWhenStuck = state.range(0) != 0;
    scenes::autopilot = true;
    g_touches = {};
    int recycled = 0;
    // Keyed by address, so a recycled car's entry is erased; the same object coming out again
    // starts from zero.
    std::map<const game::AIWheelDrive*, float> standing;  // seconds each car out has stood still
    const uint64_t listen = game::AIWheelDrive::OnRecycled.Add([&](game::AIWheelDrive& car) {
        ++recycled;
        standing.erase(&car);
    });
    auto engine = std::make_unique<eng::Engine>();
    eng::SceneManager::LoadScene(scenes::kFirstScene);
    game::TrafficSeed* seed = nullptr;
    for (int frame = 0; frame < kMaxStartFrames; ++frame) {
        engine->Frame(kFrameSeconds);
        const auto* bus = game::BusElementAssistant::_Instance.get();
        const auto* body = bus ? bus->GetComponent<eng::Rigidbody>() : nullptr;
        // A bus may exist while its body is still kinematic; seeding waits until physics moves it.
        if (body && !body->isKinematic) {
            // Forty seeded cars instead of the city's own spawning.
            if (auto* traffic = game::AIManager::_Instance.get()) traffic->SetEnabled(false), traffic->maxAI = 0;
            seed = &bus->gameObject().AddComponent<game::TrafficSeed>();
            seed->city = scenes::kJakartaScene;
            break;
        }
    }
    if (!seed) {
        state.SkipWithError("no bus with traffic round it");
        return;
    }
    seed->cars = kCars;
    seed->farthest = 700.0f;
    seed->spacing = 20.0f;

    int stuck = 0, tipped = 0;
    float longestStand = 0.0f;
    std::vector<double> frameUs;
    // The single iteration holds the whole run, about 36,000 frames; only the engine's frame is
    // inside the clock readings, not the checks on the cars.
    for (auto _ : state) {
        for (float t = 0.0f; t < kRunSeconds; t += kFrameSeconds) {
            const auto t0 = Clock::now();
            engine->Frame(kFrameSeconds);
            frameUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
            for (const auto& ref : seed->out()) {
                game::AIWheelDrive* car = ref.get();
                if (!car) continue;
                // Cars can appear during the run, so each gets its counter when first seen, and
                // the setting below is written every frame.
                if (!car->GetComponent<TouchCounter>()) car->gameObject().AddComponent<TouchCounter>();
                if (!giveUpWhenStuck) car->stuckRecycleTime = 0.0f;
                float& s = standing[car];
                if (std::fabs(car->currentSpeed) < kStandingKmh) {
                    // True only in the frame that passes the limit: 29.99 s plus 0.017 s crosses
                    // 30, and the next frame starts above it. One stand of 90 s therefore counts
                    // once, but a car that moves and then stands another 30 s counts again.
                    const bool crossing = s < kStuckSeconds && s + kFrameSeconds >= kStuckSeconds;
                    s += kFrameSeconds;
                    stuck += crossing;
                    longestStand = std::max(longestStand, s);
                } else {
                    s = 0.0f;
                }
                // An up vector below 0.3 means a lean of more than about 73 degrees. This adds one
                // per car per frame, so a car on its side for two seconds adds about 120.
                if (car->transform().up().y < 0.3f && !car->recycling) ++tipped;
            }
        }
    }
    state.counters["cars_out_at_end"] = double(seed->out().size());
    state.counters["stuck_over_30s"] = stuck;
    state.counters["longest_stand_s"] = longestStand;
    state.counters["car_car_touches"] = g_touches.cars / 2;
    state.counters["car_bus_touches"] = g_touches.bus;
    state.counters["car_scenery_touches"] = g_touches.scenery;
    state.counters["tipped_frames"] = tipped;
    state.counters["recycled"] = recycled;
    state.counters["bus_km"] = game::BusElementAssistant::TotalDistance();
    bench::ReportPercentiles(state, "frame_us", frameUs);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes. It is the peak of the whole process, so a second run
    // also carries the first one's peak.
    state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024.0;
    game::AIWheelDrive::OnRecycled.Remove(listen);
    engine.reset();
    scenes::autopilot = false;
}
BENCHMARK(BM_FortyCarsTenMinutesInJakarta)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
