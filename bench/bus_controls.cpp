// The cost of the bus's controls in a frame: the Showroom with its bus
// standing, every control off, against the same with the headlights on, the
// hazards flashing and clicking, the wipers sweeping and the strobe flashing
// (what a driver switches on at a night stop), and against the bus standing by
// the chanting children who turn to watch it. Each iteration is one 1/60 s frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Percentiles.h"
#include "core/BusElementAssistant.h"
#include "core/EasySaveManager.h"
#include "core/TeloletGroup.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudioOutput.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/store/DataFolder.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StoreFile.h"

namespace {

using game::BusElementAssistant;
using game::EasySaveManager;

constexpr float kFrame = 1.0f / 60.0f;

void ShowroomFrames(benchmark::State& state, bool controlsOn, bool byTheCrowd = false) {
    eng::LogCapture quiet;
    const auto folder = std::filesystem::temp_directory_path() /
                        ("halte-bench-controls-" + std::to_string(::getpid()) + (controlsOn ? "-on" : "-off") +
                         (byTheCrowd ? "-crowd" : ""));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    eng::DataFolder::SetPath(folder);
    {
        auto engine = std::make_unique<eng::Engine>();
        eng::StoreFile::Default().save().Save(EasySaveManager::UnlockKey(EasySaveManager::UNLOCKED_STROBO, 1), true);
        EasySaveManager::SetUSED_STROBO(1);
        eng::SceneManager::LoadScene("Showroom");
        engine->Advance(0.5);
        if (!BusElementAssistant::_Instance) state.SkipWithError("the Showroom has no bus");
        if (controlsOn && BusElementAssistant::_Instance) {
            BusElementAssistant& bus = *BusElementAssistant::_Instance;
            bus.ToggleLight();
            bus.ToggleEmergency();
            bus.ToggleStrobo();
            BusElementAssistant::ToggleWiper();
        }
        if (byTheCrowd && BusElementAssistant::_Instance) {
            auto* crowd = eng::FindObjectOfType<game::TeloletGroup>();
            if (crowd) BusElementAssistant::_Instance->transform().SetPosition(crowd->transform().position());
            else state.SkipWithError("the Showroom has no telolet crowd");
        }
        engine->Advance(6.0);  // warm: smoke trail grown, every flash pattern run, the chant on
        std::vector<double> micros;
        micros.reserve(1 << 20);
        for (auto _ : state) {
            const auto began = std::chrono::steady_clock::now();
            engine->Frame(kFrame);
            micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began).count());
            // The headless sink records every click; a real output keeps no record.
            if (micros.size() % 60 == 0) eng::Audio::Sink()->Clear();
        }
        bench::ReportPercentiles(state, "us", micros);
        engine.reset();
        eng::StoreFile::CloseDefault();
    }
    eng::DataFolder::SetPath({});
    std::filesystem::remove_all(folder);
}

void BM_ShowroomFrameControlsOff(benchmark::State& state) { ShowroomFrames(state, false); }
void BM_ShowroomFrameControlsOn(benchmark::State& state) { ShowroomFrames(state, true); }
void BM_ShowroomFrameByTheChantingCrowd(benchmark::State& state) { ShowroomFrames(state, true, true); }
BENCHMARK(BM_ShowroomFrameControlsOff)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_ShowroomFrameControlsOn)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_ShowroomFrameByTheChantingCrowd)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
