// What a warm windowed frame costs the heap and the page tables: operator new
// calls of our code, every malloc of the process (the GL driver's included)
// with its bytes, and page faults, per frame, for the Showroom, the 5,000
// boxes and the street. Run with a display (under Xvfb). Reports p50/p99/max per frame.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchWindow.h"
#include "BoxField.h"
#include "Percentiles.h"
#include "StreetScene.h"
#include "platform/desktop/DesktopApp.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "support/CountingAllocator.h"

// Every malloc of the process passes here on its way to glibc.
namespace {
std::atomic<long> g_mallocs{0};
std::atomic<long> g_mallocBytes{0};
void CountMalloc(size_t n) {
    g_mallocs.fetch_add(1, std::memory_order_relaxed);
    g_mallocBytes.fetch_add(long(n), std::memory_order_relaxed);
}
}  // namespace

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void* malloc(size_t n) {
    CountMalloc(n);
    return __libc_malloc(n);
}
void* calloc(size_t count, size_t n) {
    CountMalloc(count * n);
    return __libc_calloc(count, n);
}
void* realloc(void* p, size_t n) {
    CountMalloc(n);
    return __libc_realloc(p, n);
}
void* memalign(size_t alignment, size_t n) {
    CountMalloc(n);
    return __libc_memalign(alignment, n);
}
void* aligned_alloc(size_t alignment, size_t n) {
    CountMalloc(n);
    return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, size_t alignment, size_t n) {
    CountMalloc(n);
    void* p = __libc_memalign(alignment, n);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}

namespace {

eng::SceneRegistration boxField("BoxField", &bench::BuildBoxField);
eng::SceneRegistration street("Street", &bench::BuildStreetScene);

// Long enough for the smoke, the doors and the barrier to have run a full cycle.
constexpr int kWarmFrames = 600;
// One run of this many frames (ten seconds of play), so every frame counted is a warm one.
constexpr int kMeasuredFrames = 600;

// Resident memory of the process, kilobytes.
double ResidentKB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / 1024.0;
}

long PageFaults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt + u.ru_majflt;
}

void HeapPerFrame(benchmark::State& state, const char* scene) {
    eng::Engine engine;
    eng::DesktopApp app(engine);
    if (!bench::OpenBenchWindow(state, app)) return;
    eng::SceneManager::LoadScene(scene);
    for (int i = 0; i < kWarmFrames; ++i) app.RunFrame(1.0f / 60.0f);
    std::vector<double> news, mallocs, kilobytes, faults;
    const size_t reserve = 100000;
    news.reserve(reserve);
    mallocs.reserve(reserve);
    kilobytes.reserve(reserve);
    faults.reserve(reserve);
    const double residentBefore = ResidentKB();
    for (auto _ : state) {
        const long n0 = g_allocations.load(), m0 = g_mallocs.load(), b0 = g_mallocBytes.load(), f0 = PageFaults();
        app.RunFrame(1.0f / 60.0f);
        const long n1 = g_allocations.load(), m1 = g_mallocs.load(), b1 = g_mallocBytes.load(), f1 = PageFaults();
        if (news.size() < reserve) {
            news.push_back(double(n1 - n0));
            mallocs.push_back(double(m1 - m0));
            kilobytes.push_back(double(b1 - b0) / 1024.0);
            faults.push_back(double(f1 - f0));
        }
    }
    // Memory the warm frames added: steady frames add none.
    state.counters["residentGrowthKB"] = ResidentKB() - residentBefore;
    bench::ReportPercentiles(state, "new", news);
    bench::ReportPercentiles(state, "malloc", mallocs);
    bench::ReportPercentiles(state, "mallocKB", kilobytes);
    bench::ReportPercentiles(state, "faults", faults);
}

void BM_ShowroomFrameHeap(benchmark::State& state) { HeapPerFrame(state, "Showroom"); }
void BM_FiveThousandBoxesFrameHeap(benchmark::State& state) { HeapPerFrame(state, "BoxField"); }
void BM_StreetFrameHeap(benchmark::State& state) { HeapPerFrame(state, "Street"); }
BENCHMARK(BM_ShowroomFrameHeap)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kMeasuredFrames);
BENCHMARK(BM_FiveThousandBoxesFrameHeap)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kMeasuredFrames);
BENCHMARK(BM_StreetFrameHeap)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kMeasuredFrames);

}  // namespace
