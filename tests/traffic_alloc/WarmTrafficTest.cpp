// Traffic cars driving once warm must not allocate: forty of them round a
// block, queueing behind each other at its corners (rays hitting, brakes on
// and off, wheel models turning), and cars moved by code to another lane
// point and turned there, as the traffic round the bus is kept.
#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"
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

}  // namespace
