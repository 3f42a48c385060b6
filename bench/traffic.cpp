// Forty traffic cars driven round a block on flat ground (their rays, their
// wheels): what one car's driver costs per step (its rays, steering and
// wheel settings), and a whole physics-step-sized frame of all forty divided
// by forty (the driver plus Bullet's body and wheel rays), p50/p99/max.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "Percentiles.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "traffic/TrafficLoop.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kStep = 0.02f;  // seconds, a physics step
constexpr int kCars = 40;
constexpr int kWarmSteps = 250;

double Us(Clock::time_point since) { return std::chrono::duration<double, std::micro>(Clock::now() - since).count(); }

void BM_DriverStepPerCar(benchmark::State& state) {
    eng::LogCapture quiet;
    auto engine = std::make_unique<eng::Engine>();
    test::TrafficLoop loop;
    const auto cars = loop.Cars(kCars);
    for (int i = 0; i < kWarmSteps; ++i) engine->Frame(kStep);
    // The engine stops calling them; the bench calls each one and times it.
    for (game::AIWheelDrive* car : cars) car->SetEnabled(false);
    std::vector<double> us;
    for (auto _ : state) {
        engine->Frame(kStep);
        for (game::AIWheelDrive* car : cars) {
            const auto t0 = Clock::now();
            car->Update();
            us.push_back(Us(t0));
        }
    }
    bench::ReportPercentiles(state, "car_step_us", us);
}
BENCHMARK(BM_DriverStepPerCar)->Iterations(3000);

void BM_FortyCarsFramePerCar(benchmark::State& state) {
    eng::LogCapture quiet;
    auto engine = std::make_unique<eng::Engine>();
    test::TrafficLoop loop;
    const auto cars = loop.Cars(kCars);
    for (int i = 0; i < kWarmSteps; ++i) engine->Frame(kStep);
    std::vector<double> us;
    float fastest = 0.0f;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        engine->Frame(kStep);
        us.push_back(Us(t0) / kCars);
        for (game::AIWheelDrive* car : cars) fastest = std::max(fastest, car->currentSpeed);
    }
    bench::ReportPercentiles(state, "frame_us_per_car", us);
    state.counters["fastest_kmh"] = fastest;
}
BENCHMARK(BM_FortyCarsFramePerCar)->Iterations(3000);

}  // namespace
