// Driving must not allocate once warm: this program counts every operator new
// while an AI-driven bus laps its loop with the camera following.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/vehicle/BusRig.h"
#include "platform/vehicle/CarAI.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WaypointsContainer.h"
#include "support/EngineFixture.h"

#include "support/CountingAllocator.h"

namespace {

class WarmDrive : public test::EngineTest {};

TEST_F(WarmDrive, AllocatesNothing) {
    eng::GameObject& ground = eng::GameObject::Create("Ground");
    ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<eng::BoxCollider>().size = {800.0f, 1.0f, 800.0f};
    eng::CarController& bus = eng::BusRig::Build("Bus", {0.0f, 0.2f, 0.0f});
    eng::GameObject& route = eng::GameObject::Create("Route");
    const eng::Vector3 points[] = {{0, 0, 80}, {80, 0, 80}, {80, 0, 0}, {0, 0, 0}};
    // The points are parented to the route before the container is added to it below, and no
    // waypoint list is filled by hand.
    for (const eng::Vector3& p : points) eng::GameObject::Create("Point", &route.transform()).transform().SetPosition(p);
    eng::CarAI& ai = bus.gameObject().AddComponent<eng::CarAI>();
    ai.waypointsContainer = &route.AddComponent<eng::WaypointsContainer>();
    ai.nextWaypointPassRadius = 12;
    eng::CarCamera& cam = eng::GameObject::Create("Camera").AddComponent<eng::CarCamera>();
    cam.target = &bus.gameObject();

    // Lets the first five seconds do their allocating, and the assert then makes sure the bus is
    // under way before counting starts.
    Advance(5.0);
    ASSERT_GT(bus.speed, 10.0f);
    // Read after the assert and compared before the next check, so the test's own work stays out
    // of the measured five seconds.
    const long before = g_allocations.load();
    Advance(5.0);
    EXPECT_EQ(g_allocations.load() - before, 0);
    // The bus started at the origin, so this distance rules out a count of zero earned by standing
    // still.
    EXPECT_GT(eng::Magnitude(bus.transform().position()), 30.0f) << "the bus should have been driving";
}

}  // namespace
