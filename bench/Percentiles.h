#pragma once
// Reports the median, the 99th percentile and the maximum of per-run samples
// as counters `<name>_p50`, `<name>_p99` and `<name>_max`: one slow frame in a
// thousand shows only in the maximum.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace bench {

inline void ReportPercentiles(benchmark::State& state, const std::string& name, std::vector<double>& samples) {
    if (samples.empty()) return;
    std::sort(samples.begin(), samples.end());
    state.counters[name + "_p50"] = samples[samples.size() / 2];
    state.counters[name + "_p99"] = samples[samples.size() * 99 / 100];
    state.counters[name + "_max"] = samples.back();
}

}  // namespace bench
