// Save latency of the progress store as it grows: each save is one committed
// transaction, so its cost is what a money change or a checkpoint pays.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "platform/store/SaveStore.h"
#include "platform/store/StoreFile.h"

namespace {

std::filesystem::path FreshFolder() {
    auto p = std::filesystem::temp_directory_path() / ("halte-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

std::string Key(int i) { return "livery-" + std::to_string(i); }

void Percentiles(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_us"] = micros.back();
}

void BM_Save(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    const auto folder = FreshFolder();
    {
        eng::StoreFile store(folder / eng::StoreFile::kFileName);
        for (int i = 0; i < keys; ++i) store.save().Save(Key(i), i);
        std::mt19937 rng(1);
        std::uniform_int_distribution<int> pick(0, keys - 1);
        std::vector<std::string> names;
        for (int i = 0; i < 4096; ++i) names.push_back(Key(pick(rng)));
        std::vector<double> micros;
        micros.reserve(1 << 20);
        int32_t value = 0;
        for (auto _ : state) {
            const auto began = std::chrono::steady_clock::now();
            bool ok = store.save().Save(names[static_cast<size_t>(value) & 4095], value);
            micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began).count());
            benchmark::DoNotOptimize(ok);
            ++value;
        }
        Percentiles(state, micros);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Save)->Arg(10)->Arg(100000)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The game saves in bursts (a checkpoint writes six keys, a restore a few
// dozen) with quiet frames between, in which the log is folded on its thread.
void BM_SaveInBursts(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    const auto folder = FreshFolder();
    {
        eng::StoreFile store(folder / eng::StoreFile::kFileName);
        for (int i = 0; i < keys; ++i) store.save().Save(Key(i), i);
        std::vector<double> micros;
        micros.reserve(1 << 20);
        int32_t value = 0;
        for (auto _ : state) {
            if (value % 50 == 0) {
                state.PauseTiming();
                std::this_thread::sleep_for(std::chrono::milliseconds(16));
                state.ResumeTiming();
            }
            const auto began = std::chrono::steady_clock::now();
            bool ok = store.save().Save(Key(value % keys), value);
            micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began).count());
            benchmark::DoNotOptimize(ok);
            ++value;
        }
        Percentiles(state, micros);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveInBursts)->Arg(10)->Arg(100000)->Unit(benchmark::kMicrosecond)->Iterations(20000);

void BM_Load(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    const auto folder = FreshFolder();
    {
        eng::StoreFile store(folder / eng::StoreFile::kFileName);
        for (int i = 0; i < keys; ++i) store.save().Save(Key(i), i);
        int i = 0;
        for (auto _ : state) benchmark::DoNotOptimize(store.save().LoadInt(Key(i++ % keys), -1));
    }
    std::filesystem::remove_all(folder);
}
// Opening checks the whole file (quick_check) before the game trusts it.
void BM_Open(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    const auto folder = FreshFolder();
    const auto file = folder / eng::StoreFile::kFileName;
    {
        eng::StoreFile store(file);
        for (int i = 0; i < keys; ++i) store.save().Save(Key(i), i);
    }
    for (auto _ : state) {
        eng::StoreFile store(file);
        benchmark::DoNotOptimize(store.isOpen());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Open)->Arg(10)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_Load)->Arg(10)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
