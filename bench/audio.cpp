// The sound system's cost: one frame of keeping many sound sources in step
// with their objects and the listener, playing a one-shot, and synthesising
// the whole bank at start-up.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundBank.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"

namespace {

// Only AudioSystem::Render is driven here, without engine frames, so the timing covers moving the
// sources and the audio system's pass over them, not the rest of a frame.
void BM_FrameOfMovingSoundSources(benchmark::State& state) {
    eng::LogCapture quiet;
    auto engine = std::make_unique<eng::Engine>();
    eng::GameObject::Create("camera").AddComponent<eng::AudioListener>();
    const int count = static_cast<int>(state.range(0));
    std::vector<eng::AudioSource*> sources;
    for (int i = 0; i < count; ++i) {
        // Created inactive so that clip, loop and blend are already set when SetActive(true) below
        // wakes the source.
        auto& o = eng::GameObject::Create("bus", nullptr, false);
        auto& s = o.AddComponent<eng::AudioSource>();
        s.clip = "Bus_Engine";
        s.loop = true;
        s.spatialBlend = 1.0f;
        o.SetActive(true);
        sources.push_back(&s);
    }
    eng::AudioSystem& audio = eng::Audio::System();
    float t = 0.0f;
    for (auto _ : state) {
        // Time moves on in each iteration, so every source has a new position to follow; z spreads
        // them one unit apart.
        t += 0.1f;
        for (size_t i = 0; i < sources.size(); ++i) sources[i]->transform().SetPosition({t, 0.0f, static_cast<float>(i)});
        audio.Render();
    }
    // Inverting the rate gives elapsed time divided by iterations times sources: a 6.4 µs
    // iteration over 64 sources comes out as 100 ns each.
    state.counters["ns_per_source"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOfMovingSoundSources)->Arg(64);

void BM_PlayOneShot(benchmark::State& state) {
    eng::LogCapture quiet;
    auto engine = std::make_unique<eng::Engine>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(eng::Audio::Play("Winker_1"));
        // Untimed clean-up: without it, sounds and the sink's records would pile up and later
        // plays would run against a different state from the first.
        state.PauseTiming();
        eng::Audio::StopAll();
        eng::Audio::Sink()->Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlayOneShot);

void BM_SynthesiseBank(benchmark::State& state) {
    eng::LogCapture quiet;
    // Needs no engine; the benchmark's argument goes straight to Synthesise.
    for (auto _ : state) benchmark::DoNotOptimize(eng::SoundBank::Synthesise(static_cast<int32_t>(state.range(0))));
}
BENCHMARK(BM_SynthesiseBank)->Arg(22050)->Arg(44100)->Unit(benchmark::kMillisecond);

}  // namespace
