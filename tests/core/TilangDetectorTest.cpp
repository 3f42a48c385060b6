// The ticket detectors at a light: the bus's sensor entering the entry zone
// while it exists (the light is red) registers the bus; leaving the exit zone
// registered brings the whistle, 3 s later the bus at the ticket spot with the
// officer walking up, 3 s later the ticket dialog with its fine; settling it
// lets the bus go. A bus never registered, or registered by a zone that has
// gone since (the light turned green), drives through unfined.
#include <string>
#include <vector>

#include "core/BusFixture.h"
#include "core/GameManager.h"
#include "road/PoliceBehaviour.h"
#include "road/TilangDetector.h"
#include "scenes/TicketScene.h"
#include "traffic/Waypoint.h"

namespace {

using game::GameManager;
using game::TilangDetector;

constexpr float kKmh = 36.0f;  // 10 m/s

class Ticket : public test::BusTest {
protected:
    std::vector<std::string> trace;
    eng::GameObject* redZone = nullptr;
    TilangDetector* entry = nullptr;
    TilangDetector* exit = nullptr;
    eng::GameObject* spot = nullptr;

    struct Dialog {
        Ticket* test;
        void Show() { test->trace.push_back("dialog, fine " + std::to_string(TilangDetector::Fine())); }
    } dialog{this};

    Ticket() {
        GameManager::masukTilangArea = false;
        GameManager::OnTilangStart.Add(&dialog, &Dialog::Show);
    }
    ~Ticket() override {
        GameManager::OnTilangStart.Remove(&dialog, &Dialog::Show);
        GameManager::masukTilangArea = false;
    }

    TilangDetector& Zone(eng::Transform* parent, const char* name, float z, float depth, bool isEnter) {
        auto& o = eng::GameObject::Create(name, parent);
        o.transform().SetPosition({0.0f, 0.0f, z});
        auto& box = o.AddComponent<eng::BoxCollider>();
        box.isTrigger = true;
        box.size = {8.0f, 4.0f, depth};
        box.center = {0.0f, 2.0f, 0.0f};
        auto& d = o.AddComponent<TilangDetector>();
        d.isEnter = isEnter;
        d.tilangSpot = *spot;
        return d;
    }
    // A light's zones along +z: the red zone (the entry just past the line at
    // z = 0 below it) and the junction's exit zone from 10 to 26 m; the bus
    // starts 20 m before the line, northbound, with its sensor and ticket scene.
    void BuildLight() {
        BuildBus();
        auto& window = eng::GameObject::Create("DriverWindow", &busObject->transform());
        window.transform().SetLocalPosition({-1.95f, 0.0f, 4.6f});
        bus->driverSeat = window.AddComponent<game::Waypoint>();
        scenes::AddTicketParts(*busObject, *bus);
        spot = &eng::GameObject::Create("TilangSpot");
        spot->transform().SetPosition({-5.0f, 0.0f, 60.0f});
        spot->transform().SetEulerAngles({90.0f, 0.0f, 0.0f});  // its up axis along +z
        redZone = &eng::GameObject::Create("RedZone");
        entry = &Zone(&redZone->transform(), "TicketEntry", 1.25f, 2.5f, true);
        exit = &Zone(nullptr, "TicketExit", 18.0f, 16.0f, false);
        busObject->transform().SetPosition({0.0f, 0.0f, -20.0f});
        vehicle->moveObject = true;
        Frame();
    }
    // Drives at 10 m/s until the bus's centre reaches z, or the police stop it.
    void DriveTo(float z) {
        vehicle->Hold(kKmh, 2);
        for (int i = 0; i < 600 && busObject->transform().position().z < z && !Held(); ++i) Frame(1.0f / 50.0f);
        vehicle->Hold(0.0f, 0);
    }
    bool Held() const { return vehicle->IsHeld(TilangDetector::kTilangHold); }
};

TEST_F(Ticket, ACaughtBusHearsTheWhistleStandsAtTheSpotThenGetsTheDialogWithTheFine) {
    BuildLight();
    DriveTo(-4.0f);  // the nose (sensor) crosses the line on red
    EXPECT_TRUE(GameManager::masukTilangArea);
    EXPECT_TRUE(log.Contains("register player"));
    DriveTo(40.0f);  // and out of the junction
    ASSERT_TRUE(Held()) << "the police stop the bus as it leaves the junction";
    EXPECT_TRUE(vehicle->BrakeHeld());
    EXPECT_TRUE(vehicle->cutGas);
    EXPECT_FALSE(vehicle->canControl);
    EXPECT_EQ(sounds().Count(TilangDetector::kWhistle), 1) << "the whistle at once";
    EXPECT_TRUE(trace.empty());

    Advance(2.9);
    EXPECT_GT(eng::Distance(busObject->transform().position(), spot->transform().position()), 5.0f);
    Advance(0.2);  // 3 s after the whistle
    EXPECT_LT(eng::Distance(busObject->transform().position(), spot->transform().position()), 0.01f)
        << "the bus stands at the ticket spot";
    EXPECT_GT(busObject->transform().forward().z, 0.999f) << "facing along the spot's up axis";
    EXPECT_EQ(cam->CurrentView(), eng::CarCamera::kDoor);
    ASSERT_TRUE(bus->sceneTilangGO);
    EXPECT_TRUE(bus->sceneTilangGO->activeSelf()) << "the officer and his cones beside the bus";
    EXPECT_TRUE(trace.empty());

    Advance(2.7);
    EXPECT_TRUE(trace.empty());
    Advance(0.4);  // 3 s after the spot
    EXPECT_EQ(trace, std::vector<std::string>{"dialog, fine 1000"});
    auto* officer = bus->sceneTilangGO->GetComponentInChildren<game::PoliceBehaviour>();
    ASSERT_TRUE(officer);
    EXPECT_FALSE(officer->canMove) << "he has reached the window";
    EXPECT_LT(eng::Distance(officer->transform().position(), bus->driverSeat->transform().position()), 0.11f);

    GameManager::EndTilang();  // paid
    EXPECT_FALSE(Held()) << "the police let the bus go";
    EXPECT_TRUE(vehicle->canControl);
    EXPECT_FALSE(vehicle->BrakeHeld());
    EXPECT_FALSE(bus->sceneTilangGO->activeSelf());
    DriveTo(90.0f);
    EXPECT_EQ(sounds().Count(TilangDetector::kWhistle), 1) << "one ticket for one red light";
}

struct Waiting {
    const char* name;
    float stopAt;     // where the bus's centre waits on red (its nose, the sensor, is 6 m ahead)
    bool registered;  // its nose crossed the line on red
};

class WaitedForGreen : public Ticket, public ::testing::WithParamInterface<Waiting> {};

TEST_P(WaitedForGreen, IsNeverStopped) {
    BuildLight();
    DriveTo(GetParam().stopAt);
    Advance(5.0);
    EXPECT_EQ(GameManager::masukTilangArea, GetParam().registered);
    redZone->SetActive(false);  // green: the red zone and its entry zone go
    Frame();
    EXPECT_FALSE(GameManager::masukTilangArea);
    DriveTo(40.0f);
    EXPECT_FALSE(Held());
    EXPECT_EQ(sounds().Count(TilangDetector::kWhistle), 0);
    Advance(7.0);
    EXPECT_TRUE(trace.empty());
}

INSTANTIATE_TEST_SUITE_P(AtTheLine, WaitedForGreen,
                         ::testing::Values(Waiting{"BehindTheLine", -8.0f, false}, Waiting{"NoseOverTheLine", -5.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Ticket, AnExitZoneLeftWithTheFlagClearDoesNothing) {
    BuildLight();
    redZone->SetActive(false);
    busObject->transform().SetPosition({0.0f, 0.0f, 12.0f});  // inside the junction
    Frame();
    ASSERT_FALSE(GameManager::masukTilangArea);
    DriveTo(40.0f);
    EXPECT_FALSE(Held());
    EXPECT_EQ(sounds().Count(TilangDetector::kWhistle), 0);
}

}  // namespace
