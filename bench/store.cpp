// The progress store as the game uses it: saves (each one committed
// transaction, of a value that changes, so SQLite really writes and the log
// really fills and is folded), loads (from memory, through the process-wide
// store as game code asks for it) and opening (the full check and the load of
// every row). Each reports p50, p99 and the maximum: one stall in a thousand
// hides below p99.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "platform/store/DataFolder.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StoreFile.h"
#include "Percentiles.h"

namespace {

// Saves write values no key held before: a key saved with its own value writes nothing.
constexpr int32_t kChangedValues = 1 << 30;
// Loads are timed in batches: one clock read costs about as much as a load.
constexpr int kLoadsPerSample = 64;
constexpr int kSavesPerBurst = 50;
constexpr auto kQuietFrame = std::chrono::milliseconds(16);

std::filesystem::path FreshFolder() {
    auto p = std::filesystem::temp_directory_path() / ("halte-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

std::string Key(int i) { return "livery-" + std::to_string(i); }

std::vector<std::string> Keys(int keys) {
    std::vector<std::string> out;
    out.reserve(static_cast<size_t>(keys));
    for (int i = 0; i < keys; ++i) out.push_back(Key(i));
    return out;
}

void Fill(eng::StoreFile& store, const std::vector<std::string>& keys) {
    for (size_t i = 0; i < keys.size(); ++i) store.save().Save(keys[i], static_cast<int32_t>(i));
}

using Clock = std::chrono::steady_clock;

double Micros(Clock::time_point began) {
    return std::chrono::duration<double, std::micro>(Clock::now() - began).count();
}

void Percentiles(benchmark::State& state, std::vector<double>& samples, const char* unit) {
    bench::ReportPercentiles(state, unit, samples);
    state.counters["samples"] = static_cast<double>(samples.size());
}

// Saves back to back, to random keys.
void BM_Save(benchmark::State& state) {
    const auto folder = FreshFolder();
    {
        eng::StoreFile store(folder / eng::StoreFile::kFileName);
        const auto keys = Keys(static_cast<int>(state.range(0)));
        Fill(store, keys);
        std::mt19937 rng(1);
        std::uniform_int_distribution<size_t> pick(0, keys.size() - 1);
        std::vector<size_t> order(4096);
        for (auto& o : order) o = pick(rng);
        std::vector<double> micros;
        micros.reserve(1 << 20);
        int32_t value = kChangedValues;
        for (auto _ : state) {
            const auto began = Clock::now();
            bool ok = store.save().Save(keys[order[static_cast<size_t>(value) & 4095]], value);
            micros.push_back(Micros(began));
            benchmark::DoNotOptimize(ok);
            ++value;
        }
        Percentiles(state, micros, "us");
        state.counters["checkpoints"] = store.checkpoints();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Save)->Arg(10)->Arg(100000)->Unit(benchmark::kMicrosecond)->Iterations(20000);

// The game saves in bursts (a checkpoint writes six keys, a restore a few
// dozen) with quiet frames between.
void BM_SaveInBursts(benchmark::State& state) {
    const auto folder = FreshFolder();
    {
        eng::StoreFile store(folder / eng::StoreFile::kFileName);
        const auto keys = Keys(static_cast<int>(state.range(0)));
        Fill(store, keys);
        std::vector<double> micros;
        micros.reserve(1 << 20);
        int32_t value = 0;
        for (auto _ : state) {
            if (value % kSavesPerBurst == 0) {
                state.PauseTiming();
                std::this_thread::sleep_for(kQuietFrame);
                state.ResumeTiming();
            }
            const auto began = Clock::now();
            bool ok = store.save().Save(keys[static_cast<size_t>(value) % keys.size()], kChangedValues + value);
            micros.push_back(Micros(began));
            benchmark::DoNotOptimize(ok);
            ++value;
        }
        Percentiles(state, micros, "us");
        state.counters["checkpoints"] = store.checkpoints();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveInBursts)->Arg(10)->Arg(100000)->Unit(benchmark::kMicrosecond)->Iterations(20000);

// A load as game code makes it, every frame: SaveStore::Default().LoadInt(key).
void BM_Load(benchmark::State& state) {
    const auto folder = FreshFolder();
    eng::DataFolder::SetPath(folder);
    {
        const auto keys = Keys(static_cast<int>(state.range(0)));
        Fill(eng::StoreFile::Default(), keys);
        std::vector<double> nanos;
        nanos.reserve(1 << 20);
        size_t i = 0;
        int64_t sum = 0;
        for (auto _ : state) {
            const auto began = Clock::now();
            for (int n = 0; n < kLoadsPerSample; ++n) sum += eng::SaveStore::Default().LoadInt(keys[i++ % keys.size()], -1);
            nanos.push_back(Micros(began) * 1000.0 / kLoadsPerSample);
        }
        benchmark::DoNotOptimize(sum);
        state.SetItemsProcessed(state.iterations() * kLoadsPerSample);
        Percentiles(state, nanos, "ns");
        eng::StoreFile::CloseDefault();
    }
    eng::DataFolder::SetPath({});
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Load)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Opening runs the full integrity check and reads every row into memory.
void BM_Open(benchmark::State& state) {
    const auto folder = FreshFolder();
    const auto file = folder / eng::StoreFile::kFileName;
    {
        eng::StoreFile store(file);
        Fill(store, Keys(static_cast<int>(state.range(0))));
    }
    std::vector<double> millis;
    for (auto _ : state) {
        const auto began = Clock::now();
        eng::StoreFile store(file);
        benchmark::DoNotOptimize(store.isOpen());
        millis.push_back(Micros(began) / 1000.0);
    }
    Percentiles(state, millis, "ms");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Open)->Arg(10)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
