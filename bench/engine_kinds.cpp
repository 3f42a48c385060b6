// What building from data costs a map load: one component made by kind name
// with its fields read from JSON (numbers, a vector, an enum, a reference by
// path and an action entry), and a call through an action entry given as data
// (a scene-wired action at run time; it must allocate nothing), and finding an
// object by path in a map-sized scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "platform/engine/ComponentKinds.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectPath.h"

#include "support/CountingAllocator.h"
#include "Percentiles.h"

namespace {

enum class Side : uint8_t { Left, Right };

class Stop : public eng::Component {
public:
    int32_t waiting = 0;
    void Populate(int32_t n) { waiting += n; }
};

class Zone : public eng::Component {
public:
    float targetSpeed = 0.0f;
    int32_t lane = 0;
    bool oneWay = false;
    eng::Vector3 size{1.0f};
    Side side = Side::Left;
    eng::Ref<Stop> stop;
    eng::ActionList OnNear;
};

void RegisterBenchKinds() {
    eng::ComponentKinds::Register<Stop>("Stop").Operation("Populate", &Stop::Populate);
    eng::ComponentKinds::Register<Zone>("Zone")
        .Field("targetSpeed", &Zone::targetSpeed)
        .Field("lane", &Zone::lane)
        .Field("oneWay", &Zone::oneWay)
        .Field("size", &Zone::size)
        .Field("side", &Zone::side, {"Left", "Right"})
        .Field("stop", &Zone::stop)
        .Field("OnNear", &Zone::OnNear);
}

const nlohmann::json& ZoneFields() {
    static const nlohmann::json fields = nlohmann::json::parse(R"({
        "targetSpeed": 20, "lane": 2, "oneWay": true, "size": [6, 3, 12], "side": "Right",
        "stop": "../Stop", "OnNear": [{"target": "../Stop", "operation": "Populate", "argument": 3}]})");
    return fields;
}

constexpr int kZonesPerStop = 64;  // zones made under one stop before a fresh stop is made

void BM_ComponentFromData(benchmark::State& state) {
    eng::LogCapture quiet;
    auto engine = std::make_unique<eng::Engine>();
    RegisterBenchKinds();
    const nlohmann::json& fields = ZoneFields();
    std::vector<double> micros;
    micros.reserve(1 << 20);
    eng::GameObject* depot = nullptr;
    int made = 0;
    for (auto _ : state) {
        if (made++ % kZonesPerStop == 0) {
            depot = &eng::GameObject::Create("Depot", nullptr, false);
            eng::GameObject::Create("Stop", &depot->transform()).AddComponent<Stop>();
        }
        eng::GameObject& zone = eng::GameObject::Create("Zone", &depot->transform());
        const auto began = std::chrono::steady_clock::now();
        eng::KindResult result = eng::ComponentKinds::Create(zone, "Zone", fields);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began).count());
        benchmark::DoNotOptimize(result.component);
    }
    bench::ReportPercentiles(state, "us", micros);
}
BENCHMARK(BM_ComponentFromData);

void BM_CallThroughDataEntry(benchmark::State& state) {
    eng::LogCapture quiet;
    auto engine = std::make_unique<eng::Engine>();
    RegisterBenchKinds();
    eng::GameObject& depot = eng::GameObject::Create("Depot");
    Stop& stop = eng::GameObject::Create("Stop", &depot.transform()).AddComponent<Stop>();
    eng::GameObject& zoneObject = eng::GameObject::Create("Zone", &depot.transform());
    auto& zone = static_cast<Zone&>(*eng::ComponentKinds::Create(zoneObject, "Zone", ZoneFields()).component);
    zone.OnNear.Invoke();
    const long before = g_allocations.load();
    for (auto _ : state) zone.OnNear.Invoke();
    state.counters["allocs_per_call"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(stop.waiting);
}
BENCHMARK(BM_CallThroughDataEntry);

// An absolute path finds its root by walking the scene's objects; a relative
// one walks only the children on its way. Both in a scene of 20,000 objects.
constexpr int kMapObjects = 20000;
constexpr int kObjectsPerBlock = 100;

void BM_ResolvePathInAMapSizedScene(benchmark::State& state) {
    eng::LogCapture quiet;
    auto engine = std::make_unique<eng::Engine>();
    eng::GameObject* last = nullptr;
    for (int block = 0; block < kMapObjects / kObjectsPerBlock; ++block) {
        eng::GameObject& root = eng::GameObject::Create("Block" + std::to_string(block), nullptr, false);
        for (int i = 1; i < kObjectsPerBlock; ++i) last = &eng::GameObject::Create("Lamp", &root.transform());
    }
    eng::GameObject& stop = eng::GameObject::Create("Stop", &last->transform().parent()->gameObject().transform());
    const bool absolute = state.range(0) != 0;
    const std::string path = absolute ? eng::ObjectPath::Of(stop) : "../Stop";
    for (auto _ : state) benchmark::DoNotOptimize(eng::ObjectPath::Resolve(path, last));
    state.SetLabel(absolute ? "absolute " + path : "relative " + path);
}
BENCHMARK(BM_ResolvePathInAMapSizedScene)->Arg(0)->Arg(1);

}  // namespace
