// Runs a fuzzer's entry point over its seed corpus and, for each seed, a fixed
// number of mutations from a fixed random seed (bytes changed, cut, repeated),
// so `make test` covers the same ground every run and a crash shows there too.
//
//     fuzz_controls [--mutations N] FILE_OR_FOLDER...
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "FuzzTarget.h"

namespace {

namespace fs = std::filesystem;

constexpr unsigned kRandomSeed = 20261224;
constexpr int kDefaultMutations = 100;
constexpr int kMaxEditsPerMutation = 8;

std::vector<uint8_t> ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Run(const std::vector<uint8_t>& bytes) { LLVMFuzzerTestOneInput(bytes.data(), bytes.size()); }

// Takes its bytes by value, so the caller's seed stays as it was for the next mutation. Draws from
// the caller's generator with % rather than a standard distribution, because the standard fixes
// mt19937's output but not how a distribution uses it.
std::vector<uint8_t> Mutate(std::vector<uint8_t> b, std::mt19937& random) {
    const int edits = 1 + int(random() % kMaxEditsPerMutation);
    for (int e = 0; e < edits; ++e) {
        // The position is drawn afresh for each edit because an earlier edit may have changed the
        // length. The empty test also keeps % from dividing by zero.
        const size_t at = b.empty() ? 0 : random() % b.size();
        switch (random() % 4) {
        case 0:
            if (!b.empty()) b[at] = uint8_t(random());
            break;
        case 1:
            if (!b.empty()) b[at] ^= uint8_t(1u << (random() % 8));
            break;
        // Keeps the first `at` bytes: ten bytes cut at 4 leave four. A cut at 0 leaves nothing,
        // and the edits after it then change nothing.
        case 2:
            b.resize(at);
            break;
        default:
            if (!b.empty()) b.insert(b.begin() + std::ptrdiff_t(at), b.begin(), b.begin() + std::ptrdiff_t(std::min(b.size() - at, size_t(16))));
            break;
        }
    }
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    int mutations = kDefaultMutations;
    std::vector<fs::path> seeds;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--mutations" && i + 1 < argc) {
            mutations = std::atoi(argv[++i]);
            continue;
        }
        // A folder gives only the regular files directly in it; subfolders are not searched.
        if (fs::is_directory(a)) {
            for (const auto& e : fs::directory_iterator(a))
                if (e.is_regular_file()) seeds.push_back(e.path());
        } else {
            seeds.push_back(a);
        }
    }
    if (seeds.empty()) {
        std::fprintf(stderr, "no seeds found; give the seed files or their folder\n");
        return 1;
    }
    // Directory order is unspecified and one generator serves all seeds in turn, so without the
    // sort a seed could get different mutations from run to run.
    std::sort(seeds.begin(), seeds.end());
    std::mt19937 random(kRandomSeed);
    long runs = 0;
    for (const auto& s : seeds) {
        const std::vector<uint8_t> seed = ReadAll(s);
        Run(seed);
        ++runs;
        // Three seeds at the default 100 mutations make 3 + 300 = 303 runs.
        for (int m = 0; m < mutations; ++m, ++runs) Run(Mutate(seed, random));
    }
    std::printf("%ld inputs from %zu seeds ran without a crash\n", runs, seeds.size());
    return 0;
}
