// The Showroom as the built-in driver plays it: the bus drives its lap on real
// physics with its lights on, burns fuel, stops in the bay with the door open
// for the waiting passengers and the hazards flashing, indicates and plays a
// telolet pulling out, and leaves its fuel in the store for the next visit.
#include <algorithm>

#include "core/BusElementAssistant.h"
#include "core/EasySaveManager.h"
#include "core/HalteBehaviour.h"
#include "core/PassengerBehaviour.h"
#include "core/MoneyManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudioOutput.h"
#include "platform/engine/SceneManager.h"
#include "platform/vehicle/CarController.h"
#include "scenes/Autopilot.h"
#include "support/GameFixture.h"

namespace {

using game::BusElementAssistant;

class ShowroomAutopilot : public test::GameTest {
protected:
    ShowroomAutopilot() { scenes::autopilot = true; }
    ~ShowroomAutopilot() override { scenes::autopilot = false; }
};

TEST_F(ShowroomAutopilot, DrivesALapStopsWithTheDoorOpenAndRemembersTheFuel) {
    ASSERT_TRUE(eng::SceneManager::LoadScene("Showroom"));
    Frame();  // the scene is built at the end of this frame
    Frame();  // and starts in this one
    ASSERT_TRUE(BusElementAssistant::_Instance);
    const float startFuel = BusElementAssistant::Fuel();
    EXPECT_FLOAT_EQ(startFuel, 100.0f);
    ASSERT_TRUE(game::MoneyManager::_Instance);
    EXPECT_EQ(game::MoneyManager::_Instance->money, 10000);

    float topSpeed = 0.0f;
    bool doorOpened = false, droveOnAfterTheStop = false;
    bool hazardsAtTheStop = false, indicatedPullingOut = false;
    int waiting = 0, sure = 0;
    for (int frame = 0; frame < 45 * 60; ++frame) {
        Frame();
        const BusElementAssistant& state = *BusElementAssistant::_Instance;
        hazardsAtTheStop = hazardsAtTheStop || (BusElementAssistant::DoorOpen() && state.emergency);
        indicatedPullingOut = indicatedPullingOut ||
                              (doorOpened && !BusElementAssistant::DoorOpen() && state.seinKanan->activeSelf());
        const eng::CarController* bus = BusElementAssistant::Vehicle();
        topSpeed = std::max(topSpeed, bus->speed);
        if (!doorOpened && BusElementAssistant::DoorOpen()) {
            // Who waits at the stop as the door opens: the sure ones all board.
            const auto* stop = eng::GameObject::Find("Halte")->GetComponent<game::HalteBehaviour>();
            for (const auto& p : stop->spawnedNPC) {
                ++waiting;
                if (p && !p->isRandom) ++sure;
            }
        }
        doorOpened = doorOpened || BusElementAssistant::DoorOpen();
        droveOnAfterTheStop =
            droveOnAfterTheStop || (doorOpened && !BusElementAssistant::DoorOpen() && bus->speed > 10.0f);
        if (BusElementAssistant::DoorOpen()) {
            EXPECT_LT(bus->speed, 2.0f);
            EXPECT_FALSE(bus->canControl);
        }
    }
    EXPECT_GT(topSpeed, 15.0f);
    EXPECT_LT(topSpeed, 60.0f);
    EXPECT_TRUE(doorOpened);
    EXPECT_TRUE(droveOnAfterTheStop) << "the door and the driver let go of the bus after the stop";
    EXPECT_EQ(eng::Audio::Sink()->Count("Klakson-1"), 1) << "the driver honks pulling out of the bay";
    EXPECT_EQ(eng::Audio::Sink()->Count("Telolet-1"), 2)
        << "a telolet for the children chanting by the lap, and one pulling out of the bay";
    EXPECT_EQ(BusElementAssistant::TeloletCount(), 1) << "the children cheer once";
    EXPECT_EQ(BusElementAssistant::_Instance->lightIndex, 1) << "the driver laps with the low beams on";
    EXPECT_TRUE(hazardsAtTheStop);
    EXPECT_TRUE(indicatedPullingOut);
    EXPECT_FALSE(BusElementAssistant::_Instance->emergency);
    EXPECT_GT(BusElementAssistant::TotalDistance(), 1.0f);
    // Two to five wait; the hesitant ones make up their mind at the door.
    EXPECT_GE(waiting, 2);
    EXPECT_LE(waiting, 5);
    EXPECT_GE(BusElementAssistant::TotalPassenger(), sure) << "the group by the shelter boarded in the bay";
    EXPECT_GE(BusElementAssistant::TotalPassenger(), 1);
    EXPECT_LE(BusElementAssistant::TotalPassenger(), waiting);
    const float fuel = BusElementAssistant::Fuel();
    EXPECT_LT(fuel, startFuel);

    engine.reset();  // leaving the game writes the trip counters
    RestartStore();
    EXPECT_NEAR(game::EasySaveManager::Fuel(), fuel, 0.05f);
    engine = std::make_unique<eng::Engine>();
}

}  // namespace
