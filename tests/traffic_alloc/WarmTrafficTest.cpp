// Traffic cars driving once warm must not allocate: forty of them round a
// block, queueing behind each other at its corners (rays hitting, brakes on
// and off, wheel models turning), cars moved by code to another lane point
// and turned there, nor the spawn sphere probing at the cap.
#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"
#include "traffic/AIManager.h"
#include "traffic/SpawnCheck.h"
#include "traffic/SpawnSphere.h"
#include "traffic/TrafficCar.h"
#include "traffic/TrafficLoop.h"

#include "support/CountingAllocator.h"

namespace {

class WarmTraffic : public test::EngineTest {};

TEST_F(WarmTraffic, FortyCarsRoundABlockAllocateNothing) {
    test::TrafficLoop loop;
    const auto cars = loop.Cars(40);
    Advance(5.0);
    bool braked = false;
    for (const auto* car : cars) braked |= car->braking;
    const long before = g_allocations.load();
    for (int frame = 0; frame < 300; ++frame) {
        Frame();
        for (const auto* car : cars) braked |= car->braking;
        if (frame % 60 == 30) game::TrafficCar::MoveTo(*cars[size_t(frame / 60)], *loop.points[size_t(frame / 60) * 7 + 3]);
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_TRUE(braked) << "some car should have stopped for the one ahead";
    for (const auto* car : cars) EXPECT_GT(car->currentSpeed + float(car->braking), 0.0f) << car->name();
}

// Spawning at the cap: the sphere keeps probing its candidates round the
// block once a second and the manager refuses every car.

class WarmSpawning : public test::EngineTest {};

TEST_F(WarmSpawning, ASphereProbingAtTheCapAllocatesNothing) {
    test::TrafficLoop loop;
    auto& manager = eng::GameObject::Create("AIManager").AddComponent<game::AIManager>();
    manager.ais = game::TrafficCar::Templates();
    manager.SetMaxAI(0);
    auto& sphere = eng::GameObject::Create("SpawnSphere").AddComponent<game::SpawnSphere>();
    auto& probe = eng::GameObject::Create("SpawnCheck", nullptr, false);
    sphere.checker = probe.AddComponent<game::SpawnCheck>();
    for (size_t i = 0; i < 4; ++i) sphere.AddWaypoint(loop.points[i * 9]);
    Advance(30.0);
    ASSERT_EQ(manager.spawnedAI, manager.maxAI) << "the cap is reached while warming";

    const long before = g_allocations.load();
    int probes = 0;
    bool wasOut = false;
    for (int frame = 0; frame < 600; ++frame) {
        Frame();
        probes += probe.activeSelf() && !wasOut;
        wasOut = probe.activeSelf();
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_GE(probes, 6) << "probes keep going at the cap";
}

}  // namespace
