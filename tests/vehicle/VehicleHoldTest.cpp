/*
 * Checks how several holders share a vehicle's control, gas and brake. A hold is taken under a
 * reason with an effect and released by that reason; what the vehicle reads back is the
 * combination of the holds still in place. The first test replays short take and release sequences
 * on one bus, and the second lets a held brake compete with an AI driver that is following a
 * route.
 */
#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/vehicle/CarAI.h"
#include "platform/vehicle/WaypointsContainer.h"
#include "vehicle/VehicleFixture.h"

namespace {

using eng::CarController;
using eng::HoldEffect;
using test::VehicleTest;

constexpr HoldEffect kDoor{.brake = true, .cutGas = true, .takeControl = true};
constexpr HoldEffect kBrakeOnly{.brake = true};

// A release is matched by its reason alone, so the effect of such a step is left empty and never
// read.
struct Step {
    bool take;  // false: release
    const char* reason;
    HoldEffect effect;
};

struct Expected {
    bool canControl, cutGas, brakeHeld;
};

// Each case is a sequence of holds taken and released by different holders,
// and what the vehicle's fields read after it.
TEST_F(VehicleTest, TheControlFieldsFollowEveryHolderNotTheLastOne) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Expected after;
    } cases[] = {
        {"door opens and closes", {{true, "door", kDoor}, {false, "door", {}}}, {true, false, false}},
        {"door closes while the autopilot holds the brake",
         {{true, "autopilot", kBrakeOnly}, {true, "door", kDoor}, {false, "door", {}}},
         {true, false, true}},
        {"autopilot lets go while the door is open",
         {{true, "door", kDoor}, {true, "autopilot", kBrakeOnly}, {false, "autopilot", {}}},
         {false, true, true}},
        {"one reason is one hold, however often taken",
         {{true, "door", kDoor}, {true, "door", kDoor}, {false, "door", {}}},
         {true, false, false}},
        {"releasing a hold never taken changes nothing",
         {{true, "autopilot", kBrakeOnly}, {false, "door", {}}},
         {true, false, true}},
        {"a holder changes what its hold does",
         {{true, "door", kDoor}, {true, "door", kBrakeOnly}},
         {true, false, true}},
        {"all let go",
         {{true, "door", kDoor}, {true, "autopilot", kBrakeOnly}, {false, "door", {}}, {false, "autopilot", {}}},
         {true, false, false}},
    };
    CarController& bus = Bus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Step& s : c.steps) {
            if (s.take)
                bus.TakeHold(s.reason, s.effect);
            else
                bus.ReleaseHold(s.reason);
        }
        // A held brake leaves the input at 1, so it is cleared here. If it reads 1 again after the
        // frame, a hold put it there and not the previous step.
        bus.brakeInput = 0.0f;  // a driver's pedal, let go
        Frame(0.02f);           // the player's keys are read: none pressed
        EXPECT_EQ(bus.canControl, c.after.canControl);
        EXPECT_EQ(bus.cutGas, c.after.cutGas);
        EXPECT_EQ(bus.BrakeHeld(), c.after.brakeHeld);
        EXPECT_EQ(bus.brakeInput, c.after.brakeHeld ? 1.0f : 0.0f);
        // The bus is shared by the cases, so both reasons are let go to stop one case's holds from
        // leaking into the next. Releasing one that is not held is harmless.
        bus.ReleaseHold("door");
        bus.ReleaseHold("autopilot");
    }
}

TEST_F(VehicleTest, AHeldBrakeStopsADriverAndTheAIDriverCannotLiftIt) {
    CarController& bus = Bus();
    eng::GameObject& route = eng::GameObject::Create("Route");
    auto& points = route.AddComponent<eng::WaypointsContainer>();
    eng::GameObject& far = eng::GameObject::Create("Far", &route.transform());
    // The target lies 300 m straight ahead, so the driver keeps wanting to move for the whole
    // test.
    far.transform().SetPosition({0.0f, 0.0f, 300.0f});
    points.waypoints.emplace_back(far);
    auto& ai = bus.gameObject().AddComponent<eng::CarAI>();
    ai.waypointsContainer = points;
    RunUntil([&] { return bus.speed > 20.0f; }, 20.0f);
    ASSERT_GT(bus.speed, 20.0f);
    // takeControl stays false here, so the AI driver keeps its control and the stop has to come
    // from the brake and the gas cut.
    bus.TakeHold("stop in the bay", HoldEffect{.brake = true, .cutGas = true});
    const float took = RunUntil([&] { return bus.speed < 0.5f; }, 10.0f);
    EXPECT_LT(took, 6.0f);
    EXPECT_EQ(bus.brakeInput, 1.0f) << "the AI driver writes no brake while it is held";
    bus.ReleaseHold("stop in the bay");
    RunUntil([&] { return bus.speed > 5.0f; }, 10.0f);
    EXPECT_GT(bus.speed, 5.0f) << "the driver drives on once the hold is gone";
}

}  // namespace
