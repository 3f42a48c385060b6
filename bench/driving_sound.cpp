// The cost of the sound of driving in a frame. BM_DrivingSoundFrame times what
// it adds to one frame: the bus's sound component setting its five loops from
// the engine, tyres and brakes, and the audio service passing the changes to
// the output, while the revs sweep, the bus shifts and brakes. BM_DrivingFrame
// times whole 1/60 s frames of a bus lapping a loop under its built-in driver,
// with and without its sound, so the share of the frame shows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "Percentiles.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioOutput.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/vehicle/BusRig.h"
#include "platform/vehicle/CarAI.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/TestVehicle.h"
#include "platform/vehicle/WaypointsContainer.h"
#include "vehicle/BusEngineSound.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_DrivingSoundFrame(benchmark::State& state) {
    eng::LogCapture quiet;
    auto engine = std::make_unique<eng::Engine>();
    eng::GameObject& bus = eng::GameObject::Create("Bus");
    auto& car = bus.AddComponent<eng::TestVehicle>();
    auto& cam = eng::GameObject::Create("Camera").AddComponent<eng::CarCamera>();
    cam.target = &bus;
    auto& sound = bus.AddComponent<game::BusEngineSound>();
    sound.cam = cam;
    car.engineRunning = true;
    engine->Advance(0.5);
    eng::AudioSystem& audio = engine->Service<eng::AudioSystem>();
    std::vector<double> micros;
    micros.reserve(1 << 20);
    int frame = 0;
    for (auto _ : state) {
        // A minute's cycle: revs sweeping, a shift every 2 s, braking hard every 5 s.
        const float t = float(frame++) * kFrame;
        car.engineRPM = 1500.0f + 800.0f * std::sin(t);
        car.changingGear = std::fmod(t, 2.0f) < 0.35f;
        car.brakeInput = std::fmod(t, 5.0f) < 1.0f ? 0.9f : 0.0f;
        car.gasInput = 1.0f - car.brakeInput;
        car.Hold(40.0f + 30.0f * std::sin(0.3f * t), car.currentGear);
        if (frame % 600 == 0) cam.SetView(cam.IsCabinView() ? eng::CarCamera::kThirdPerson : eng::CarCamera::kCabin);
        const auto began = std::chrono::steady_clock::now();
        sound.LateUpdate();
        audio.Render();
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began).count());
        if (micros.size() % 60 == 0) eng::Audio::Sink()->Clear();
    }
    bench::ReportPercentiles(state, "us", micros);
}
BENCHMARK(BM_DrivingSoundFrame)->Unit(benchmark::kMicrosecond)->Iterations(20000);

void DrivingFrames(benchmark::State& state, bool withSound) {
    eng::LogCapture quiet;
    auto engine = std::make_unique<eng::Engine>();
    eng::GameObject& ground = eng::GameObject::Create("Ground");
    ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<eng::BoxCollider>().size = {800.0f, 1.0f, 800.0f};
    eng::CarController& bus = eng::BusRig::Build("Bus", {0.0f, 0.2f, 0.0f});
    eng::GameObject& route = eng::GameObject::Create("Route");
    const eng::Vector3 points[] = {{0, 0, 80}, {80, 0, 80}, {80, 0, 0}, {0, 0, 0}};
    for (const eng::Vector3& p : points) eng::GameObject::Create("Point", &route.transform()).transform().SetPosition(p);
    eng::CarAI& ai = bus.gameObject().AddComponent<eng::CarAI>();
    ai.waypointsContainer = &route.AddComponent<eng::WaypointsContainer>();
    ai.nextWaypointPassRadius = 12;
    auto& cam = eng::GameObject::Create("Camera").AddComponent<eng::CarCamera>();
    cam.target = &bus.gameObject();
    if (withSound) bus.gameObject().AddComponent<game::BusEngineSound>().cam = cam;
    engine->Advance(8.0);
    std::vector<double> micros;
    micros.reserve(1 << 20);
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        engine->Frame(kFrame);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began).count());
        if (micros.size() % 60 == 0) eng::Audio::Sink()->Clear();
    }
    bench::ReportPercentiles(state, "us", micros);
}
void BM_DrivingFrameSilent(benchmark::State& state) { DrivingFrames(state, false); }
void BM_DrivingFrameWithSound(benchmark::State& state) { DrivingFrames(state, true); }
BENCHMARK(BM_DrivingFrameSilent)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_DrivingFrameWithSound)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
