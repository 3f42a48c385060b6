/*
 * Drives the bus's central component through a built test bus and checks distance, fuel, door,
 * seats, bonuses, play time and garage items. Much of its state is static or kept in the store, so
 * tests put stored values in place before the bus is built, switch it off to make it write, and
 * reopen the store to see what was kept. Time passes by simulated frames, while play time follows
 * a clock that is frozen and moved by hand. Listeners on static events hold local variables, so
 * they are removed before a test ends.
 */
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>

#include "core/EasySaveManager.h"
#include "core/BusFixture.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Texture.h"
#include "platform/store/SaveStore.h"

namespace {

using game::BusElementAssistant;
using game::EasySaveManager;
using game::GameManager;

// Registered with a static event by address, so it must be removed before it goes out of scope or
// the event would call a dead object.
struct EmptyTankCounter {
    int count = 0;
    void On() { ++count; }
};

class Bus : public test::BusTest {};

TEST_F(Bus, DistanceAndFuelFollowSpeedAndTime) {
    struct Case {
        float kmh;
        double seconds;
        // Distance is speed times hours: 60 km/h for 60 seconds is 1 km, and 90 km/h for 20
        // seconds is 0.5 km. Fuel is speed * seconds / 1800 * 3.5, so those two burn 7 and 3.5
        // litres, or 7 litres for each raw kilometre.
        float rawKm, litres;
    } cases[] = {{60, 60, 1.0f, 7.0f}, {0, 60, 0.0f, 0.0f}, {90, 20, 0.5f, 3.5f}};
    BuildBus();
    for (const Case& c : cases) {
        bus->totalDistance = 0;
        bus->fuel = 50;
        vehicle->Hold(c.kmh, 2);
        Advance(c.seconds);
        EXPECT_NEAR(BusElementAssistant::Distance(), c.rawKm, 2e-3) << c.kmh << " km/h";
        // The reported total is the raw distance times 16, while fuel is burnt by the unscaled
        // distance.
        EXPECT_NEAR(BusElementAssistant::TotalDistance(), c.rawKm * 16, 3e-2);
        EXPECT_NEAR(bus->fuel, 50 - c.litres, 2e-2);
        // The gauge shows the share of a 65-litre tank: 43 litres left fills it to about 0.66.
        EXPECT_NEAR(gauge->fillAmount, bus->fuel / 65.0f, 1e-5);
    }
}

TEST_F(Bus, RunningDryAnnouncesTheEmptyTankOnce) {
    EmptyTankCounter counter;
    GameManager::OnEmptyFuelStart.Add(&counter, &EmptyTankCounter::On);
    BuildBus();
    bus->fuel = 0.05f;
    // Solves the burn formula for speed: 0.1 litres in a sixtieth of a second needs about 3086
    // km/h. With 0.05 litres left the frame would overshoot to -0.05, so the level must be clamped
    // at zero.
    vehicle->Hold(0.1f / (1.0f / 60 / 1800 * 3.5f), 3);  // one frame burns 0.1 litres
    Frame();
    EXPECT_EQ(bus->fuel, 0.0f) << "the last frame of a tank stops at empty";
    float gaugeAfter = gauge->fillAmount;
    Advance(2.0);
    EXPECT_EQ(bus->fuel, 0.0f);
    EXPECT_EQ(gauge->fillAmount, gaugeAfter);
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(sounds().Count("Empty_Fuel"), 1);
    bus->fuel = 10;  // refuelled: armed again
    // A second at this speed burns at most 60 * 0.1 = 6 of the 10 litres, so the tank does not run
    // dry again and the count stays at 1.
    Advance(1.0);
    EXPECT_EQ(counter.count, 1);
    GameManager::OnEmptyFuelStart.Remove(&counter, &EmptyTankCounter::On);
}

TEST_F(Bus, AnEmptyTankCutsTheGasUntilFuelIsInItAgain) {
    BuildBus();
    bus->fuel = 0.05f;
    vehicle->Hold(0.1f / (1.0f / 60 / 1800 * 3.5f), 3);  // one frame burns 0.1 litres
    Advance(0.5);
    // The empty tank acts through a hold under its own name, which lets it be lifted later without
    // disturbing other holds on the vehicle.
    EXPECT_TRUE(vehicle->IsHeld(BusElementAssistant::kEmptyTankHold));
    EXPECT_TRUE(vehicle->cutGas) << "an empty tank drives nothing";
    BusElementAssistant::SetFuel(20.0f);
    Frame();
    EXPECT_FALSE(vehicle->IsHeld(BusElementAssistant::kEmptyTankHold));
    EXPECT_FALSE(vehicle->cutGas);
}

TEST_F(Bus, AStoredEmptyTankIsAnnouncedOnTheFirstFrame) {
    EmptyTankCounter counter;
    GameManager::OnEmptyFuelStart.Add(&counter, &EmptyTankCounter::On);
    // Stored before the bus is built, because the tank level is read from the store as the bus
    // starts.
    EasySaveManager::SetFuel(0.0f);
    BuildBus();
    // BuildBus has already run the first frame here, so the announcement is due without any
    // further step.
    EXPECT_EQ(counter.count, 1);
    Advance(1.0);
    EXPECT_EQ(counter.count, 1);
    GameManager::OnEmptyFuelStart.Remove(&counter, &EmptyTankCounter::On);
}

// A stop or terminal: it owns the actions the door runs while the bus stands at it.
struct Stop : eng::Component {
    eng::ActionList onDoor;
    // The static door action refers to a member of this component rather than owning it. The
    // reference is tied to the component's life and reads as empty once the stop is destroyed.
    void Offer() { BusElementAssistant::OnDoorOpen = eng::MemberRef<eng::ActionList>(*this, onDoor); }
};

TEST_F(Bus, DoorTakesTheCameraAndControlAndGivesThemBack) {
    BuildBus();
    cam->SetView(eng::CarCamera::kCabin);
    Stop& stop = eng::GameObject::Create("Halte").AddComponent<Stop>();
    eng::ActionList& stopActions = stop.onDoor;
    int boarded = 0, sceneWired = 0, opened = 0, closed = 0;
    // The two kinds of action differ in lifetime: a persistent one survives the door's use, while
    // an added listener is dropped after it has run. The third toggle below tells them apart.
    stopActions.AddPersistent([&] { ++sceneWired; });
    stopActions.AddListener([&] { ++boarded; });
    stop.Offer();
    // The ids are kept because these static events outlive the test and the lambdas capture its
    // locals by reference.
    auto openId = BusElementAssistant::OnBusDoorOpen.Add([&] { ++opened; });
    auto closeId = BusElementAssistant::OnBusDoorClose.Add([&] { ++closed; });
    BusElementAssistant::ToggleDoorButton(true);

    BusElementAssistant::ToggleDoor();
    EXPECT_TRUE(BusElementAssistant::DoorOpen());
    EXPECT_EQ(cam->CurrentView(), eng::CarCamera::kDoor);
    // The view in use before the door opened is remembered here, and closing returns to it;
    // without it the driver would not get back to the cabin view.
    EXPECT_EQ(bus->camID, eng::CarCamera::kCabin);
    EXPECT_FALSE(vehicle->canControl);
    EXPECT_TRUE(vehicle->cutGas);
    EXPECT_EQ(vehicle->brakeInput, 1.0f);
    EXPECT_EQ(boarded, 1);
    EXPECT_EQ(opened, 1);
    // Opening and closing share one animation state; the sign of the speed parameter decides its
    // direction, 1 forwards and -1 backwards.
    EXPECT_FLOAT_EQ(door->GetFloat("speed"), 1.0f);
    EXPECT_TRUE(door->GetCurrentState().IsName("Door"));

    BusElementAssistant::ToggleDoor();
    EXPECT_FALSE(BusElementAssistant::DoorOpen());
    EXPECT_EQ(cam->CurrentView(), eng::CarCamera::kCabin);
    EXPECT_TRUE(vehicle->canControl);
    EXPECT_FALSE(vehicle->cutGas);
    EXPECT_EQ(vehicle->brakeInput, 1.0f) << "closing leaves the brake as it was";
    EXPECT_FALSE(bus->doorButton->activeSelf());
    EXPECT_EQ(closed, 1);
    EXPECT_FLOAT_EQ(door->GetFloat("speed"), -1.0f);
    EXPECT_EQ(sounds().Count("Bus_Door"), 2);

    BusElementAssistant::ToggleDoor();  // the same stop cannot board twice
    EXPECT_EQ(boarded, 1);
    // The persistent action ran on both openings, the listener just on the first.
    EXPECT_EQ(sceneWired, 2);
    BusElementAssistant::OnDoorOpen.reset();
    BusElementAssistant::OnBusDoorOpen.Remove(openId);
    BusElementAssistant::OnBusDoorClose.Remove(closeId);
}

TEST_F(Bus, ADoorOfferedByAStopThatIsGoneRunsNothingOfIt) {
    struct Case {
        const char* how;
        void (*unload)(eng::GameObject& stop);
    } cases[] = {
        {"stop object destroyed", [](eng::GameObject& o) { eng::Destroy(o); }},
        {"stop component destroyed", [](eng::GameObject& o) { eng::Destroy(*o.GetComponent<Stop>()); }},
        {"map holding the stop destroyed",
         [](eng::GameObject& o) { eng::Destroy(o.transform().parent()->gameObject()); }},
    };
    BuildBus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        eng::GameObject& map = eng::GameObject::Create("Map");
        // One of the cases destroys the map itself, so it is held by a weak reference that can be
        // tested before the cleanup at the end of the loop.
        eng::Ref<eng::GameObject> mapRef(map);
        eng::GameObject& halte = eng::GameObject::Create("Halte", &map.transform());
        Stop& stop = halte.AddComponent<Stop>();
        int boarded = 0;
        stop.onDoor.AddListener([&] { ++boarded; });
        stop.Offer();
        c.unload(halte);
        Frame();  // destruction lands at the end of the frame
        EXPECT_FALSE(BusElementAssistant::OnDoorOpen);
        BusElementAssistant::ToggleDoor();  // open: nothing of the stop runs
        EXPECT_TRUE(BusElementAssistant::DoorOpen());
        BusElementAssistant::ToggleDoor();  // close: the stop's list is not touched
        EXPECT_EQ(boarded, 0);
        EXPECT_TRUE(log.Contains("the stop that offered the door is gone"));
        EXPECT_TRUE(vehicle->canControl) << "the door still gives the bus back";
        if (mapRef) eng::Destroy(*mapRef);
        Frame();
        // The log is emptied after each case, so every case has to produce its own line about the
        // missing stop.
        log.Clear();
    }
}

TEST_F(Bus, TheDoorClosingLeavesAnotherHoldersBrake) {
    BuildBus();
    // Holds are kept by name and their effects combine. This one asks for the brake alone, so
    // control and gas below are governed by the door's hold, and releasing the door must leave the
    // brake on.
    vehicle->TakeHold("autopilot stop", eng::HoldEffect{.brake = true});
    BusElementAssistant::ToggleDoor();
    EXPECT_FALSE(vehicle->canControl);
    BusElementAssistant::ToggleDoor();
    EXPECT_TRUE(vehicle->canControl);
    EXPECT_FALSE(vehicle->cutGas);
    EXPECT_TRUE(vehicle->IsHeld("autopilot stop"));
    EXPECT_FALSE(vehicle->IsHeld(BusElementAssistant::kDoorHold));
    // Half a second of frames shows that the brake is kept up over time, not just left at its last
    // value.
    Advance(0.5);
    EXPECT_EQ(vehicle->brakeInput, 1.0f) << "the autopilot still holds the brake";
    vehicle->ReleaseHold("autopilot stop");
}

TEST_F(Bus, BonusesFollowTheBody) {
    struct Case {
        bool sdd;
        // For ten passengers this comes to 350 each with the flag set and 225 each without it.
        int passengerBonus;
    } cases[] = {{true, 3500}, {false, 2250}};
    for (const Case& c : cases) {
        EasySaveManager::SetIsSDD(c.sdd);
        BuildBus();
        for (int i = 0; i < 10; ++i) ASSERT_NE(BusElementAssistant::Chair(), nullptr);
        bus->totalDistance = 2.5f;
        EXPECT_EQ(BusElementAssistant::TotalPassenger(), 10);
        EXPECT_EQ(BusElementAssistant::PassengerBonus(), c.passengerBonus);
        EXPECT_FLOAT_EQ(BusElementAssistant::TotalDistance(), 40.0f);
        // A raw 2.5 times 16 is 40, and 2000 for 40 works out at 50 for each unit of scaled
        // distance.
        EXPECT_EQ(BusElementAssistant::DistanceBonus(), 2000);
        GameManager::StartTrip();  // a new trip frees the seats and the distance
        EXPECT_EQ(BusElementAssistant::TotalPassenger(), 0);
        EXPECT_EQ(BusElementAssistant::Distance(), 0.0f);
        // The old bus has to be gone before the next round builds one, since much of what is asked
        // here goes through static calls.
        eng::Destroy(*busObject);
        Frame();
    }
}

TEST_F(Bus, SeatsHeldBackByBody) {
    BuildBus(40);
    struct Case {
        bool sdd, upgraded;
        // Out of 40 seats the plain body holds back 8, the upgraded one none, and the SDD body 11.
        int total;
    } cases[] = {{false, false, 32}, {false, true, 40}, {true, false, 29}};
    for (const Case& c : cases) {
        EasySaveManager::SetIsSDD(c.sdd);
        EasySaveManager::SetSHD_Upgraded(c.upgraded);
        seats->Reset();  // the body is read when the seats are freed, not at every request
        EXPECT_EQ(seats->Total(), c.total);
        for (int taken = 0; taken < c.total; ++taken) ASSERT_NE(seats->Chair(), nullptr) << taken;
        // A full bus answers with null rather than handing a seat out twice.
        EXPECT_EQ(seats->Chair(), nullptr) << "capacity " << c.total;
    }
    EasySaveManager::SetIsSDD(false);
    EasySaveManager::SetSHD_Upgraded(false);
    seats->Reset();
    while (seats->FreeCount() > 9) seats->Chair();
    // FreeCount includes the seats held back. With 9 free and 8 of them held back, one can still
    // be given; after that 8 remain, and both Chair and ChairAvailable must refuse.
    EXPECT_TRUE(BusElementAssistant::ChairAvailable());
    EXPECT_NE(BusElementAssistant::Chair(), nullptr);
    EXPECT_EQ(BusElementAssistant::Chair(), nullptr);
    EXPECT_FALSE(BusElementAssistant::ChairAvailable());
}

// Notes the game time at which it is told to get off. The vector belongs to the test, and the
// pointer must be set before the trip ends because GetOffBus uses it unchecked.
struct Rider : eng::Component, game::IPassenger {
    std::vector<float>* log = nullptr;
    void GetOffBus() override { log->push_back(eng::Time::time); }
};

TEST_F(Bus, PassengersGetOffHalfASecondApartAndStayCounted) {
    BuildBus();
    std::vector<float> times;
    for (int i = 0; i < 3; ++i) {
        eng::GameObject* seat = BusElementAssistant::Chair();
        ASSERT_NE(seat, nullptr);
        // Being a child of the seat object is the one link between rider and bus made here;
        // nothing registers the rider elsewhere.
        eng::GameObject::Create("Passenger", &seat->transform()).AddComponent<Rider>().log = &times;
    }
    float start = eng::Time::time;
    GameManager::EndTrip();
    Advance(2.0);
    ASSERT_EQ(times.size(), 3u);
    // The riders are due at 0.5, 1.0 and 1.5 seconds, all within the two seconds advanced. The
    // tolerance of 0.02 is a little more than one frame of a sixtieth.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(times[static_cast<size_t>(i)] - start, 0.5f * (i + 1), 0.02f);
    EXPECT_EQ(BusElementAssistant::TotalPassenger(), 3);
}

TEST_F(Bus, TripCountersAndPlayTimeAreWrittenWhenDisabledAndSurviveARestart) {
    // With the clock frozen, the 90 minutes added below are the whole play time, so the result can
    // be compared exactly.
    eng::Clock::Freeze(eng::Clock::TimePoint(std::chrono::hours(500000)));
    BuildBus();
    bus->totalDistance = 1.25f;
    bus->fuel = 33.0f;
    bus->teloletCount = 4;
    BusElementAssistant::Chair();
    BusElementAssistant::Chair();
    eng::Clock::Advance(std::chrono::minutes(90));
    // Switching the bus off is what makes it write its counters; the store is then restarted so
    // the checks read what was saved.
    busObject->SetActive(false);
    RestartStore();
    eng::SaveStore& s = eng::StoreFile::Default().save();
    EXPECT_FLOAT_EQ(s.LoadFloat("lastdistance"), 1.25f);
    EXPECT_FLOAT_EQ(EasySaveManager::Fuel(), 33.0f);
    EXPECT_EQ(s.LoadInt("lastpassenger"), 2);
    EXPECT_EQ(s.LoadInt("lasttelolet"), 4);
    EXPECT_EQ(EasySaveManager::PlayTime(), std::chrono::minutes(90));
}

// What a drive left in the store, to see what a bus writes over it.
struct StoredDrive {
    float fuel = 40.0f, distance = 2.5f;
    int32_t passengers = 7, telolet = 3;

    // Uses the raw keys for all four values instead of the game's setters, so the expected data
    // does not pass through the code under test.
    void Write() const {
        eng::SaveStore& s = eng::StoreFile::Default().save();
        s.Save("lastfuel", fuel);
        s.Save("lastdistance", distance);
        s.Save("lastpassenger", passengers);
        s.Save("lasttelolet", telolet);
    }
    void ExpectKept() const {
        eng::SaveStore& s = eng::StoreFile::Default().save();
        EXPECT_FLOAT_EQ(s.LoadFloat("lastfuel"), fuel);
        EXPECT_FLOAT_EQ(s.LoadFloat("lastdistance"), distance);
        EXPECT_EQ(s.LoadInt("lastpassenger"), passengers);
        EXPECT_EQ(s.LoadInt("lasttelolet"), telolet);
    }
};

TEST_F(Bus, ABusThatNeverRanLeavesTheStoredDriveAsItWas) {
    struct Case {
        const char* how;
        void (*end)(eng::GameObject& bus);
    } cases[] = {
        {"disabled before its first frame", [](eng::GameObject& b) { b.SetActive(false); }},
        {"destroyed before its first frame", [](eng::GameObject& b) { eng::Destroy(b); }},
    };
    const StoredDrive drive;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        drive.Write();
        // The second argument holds back the first frame, so the bus exists but has not run.
        // Writing now would replace the stored drive with values it has not loaded.
        BuildBus(40, false);
        // One case destroys the bus, so cleanup has to ask a reference that notices this instead
        // of using the plain pointer.
        eng::Ref<eng::GameObject> built(busObject);
        c.end(*busObject);
        Frame();
        RestartStore();
        drive.ExpectKept();
        if (built) eng::Destroy(*built);
        Frame();
    }
}

TEST_F(Bus, ABusThatRanButChangedNothingWritesBackOnlyTheFuelItRead) {
    const StoredDrive drive;
    drive.Write();
    BuildBus();
    // 40 litres fit the 65-litre tank, so the level is taken as it is and writing it back changes
    // nothing.
    EXPECT_FLOAT_EQ(bus->fuel, drive.fuel);
    busObject->SetActive(false);
    RestartStore();
    drive.ExpectKept();
}

TEST_F(Bus, StoredFuelIsMendedIntoTheTank) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* stored;
        std::optional<float> litres;  // none: the key is absent
        float expected;
        const char* logged;  // nullptr: no line
    } cases[] = {
        {"absent", std::nullopt, 65.0f, nullptr},  // the default 100 fills the 65-litre tank
        {"a usable level", 40.0f, 40.0f, nullptr},
        {"NULL", std::nanf(""), 65.0f, "holds no number"},
        {"negative", -5.0f, 0.0f, "out of range"},
        {"infinite", inf, 65.0f, "not a finite"},
        {"minus infinite", -inf, 65.0f, "not a finite"},
        {"over the tank", 900.0f, 65.0f, "out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Removes what the previous case saved on being switched off; the absent case then simply
        // has no key.
        eng::StoreFile::Default().save().Delete("lastfuel");
        // What the game would never save itself (NaN, infinities) only an edited file holds.
        if (c.litres && std::isnan(*c.litres))
            EditStoredRow("lastfuel", "float", "NULL");
        else if (c.litres && std::isinf(*c.litres))
            EditStoredRow("lastfuel", "float", *c.litres > 0 ? "9e999" : "-9e999");
        else if (c.litres)
            eng::StoreFile::Default().save().Save("lastfuel", *c.litres);
        eng::SaveStore& s = eng::StoreFile::Default().save();
        // Emptied just before the build, so the log checks below see the lines made while this bus
        // reads its fuel, not those of an earlier case.
        log.Clear();
        BuildBus();
        EXPECT_FLOAT_EQ(bus->fuel, c.expected);
        if (c.logged)
            EXPECT_TRUE(log.Contains(c.logged) && log.Contains("lastfuel"));
        else
            EXPECT_FALSE(log.Contains("lastfuel"));
        busObject->SetActive(false);
        // The default of -1 tells a missing key from a stored 0, which is the expected level in
        // the negative case.
        EXPECT_FLOAT_EQ(s.LoadFloat("lastfuel", -1.0f), c.expected) << "the mended level is what is saved back";
        eng::Destroy(*busObject);
        Frame();
    }
}

// Each switch-on must start a new span: 10 and 5 minutes make 15. Counting the second span from
// the first start would add 45 instead and give 55.
TEST_F(Bus, PlayTimeCountsEachSpanOfPlayOnce) {
    eng::Clock::Freeze(eng::Clock::TimePoint(std::chrono::hours(500000)));
    BuildBus();
    eng::Clock::Advance(std::chrono::minutes(10));
    busObject->SetActive(false);
    eng::Clock::Advance(std::chrono::minutes(30));  // away: not play
    busObject->SetActive(true);
    eng::Clock::Advance(std::chrono::minutes(5));
    busObject->SetActive(false);
    EXPECT_EQ(EasySaveManager::PlayTime(), std::chrono::minutes(15));
}

TEST_F(Bus, TripEndDeletesTheResumeData) {
    BuildBus();
    // Values are put in the store first, so that finding the keys gone shows the trip's end
    // deleted them.
    EasySaveManager::SetLastPosition({1, 2, 3});
    EasySaveManager::SetStart_Location("Jakarta");
    eng::StoreFile::Default().save().Save("lasttelolet", 3);
    GameManager::EndTrip();
    eng::SaveStore& s = eng::StoreFile::Default().save();
    for (const char* key : {"lastposition", "lastrotation", "lastdistance", "lastpassenger", "lasttelolet", "startsession"})
        EXPECT_FALSE(s.Exists(key)) << key;
}

TEST_F(Bus, WearsTheGarageItemsFromTheStore) {
    // The choices are stored first because the bus reads them when it is switched on. No rear
    // bumper is chosen, which is the case checked last in this block.
    EasySaveManager::SetLivery(1);
    EasySaveManager::SetVelg(2);
    EasySaveManager::SetFRONT_BUMPER(0);
    // Kept inactive until materials, meshes and lists are filled in; the component needs them at
    // the moment it wakes.
    busObject = &eng::GameObject::Create("Bus", nullptr, false);
    auto& b = busObject->AddComponent<game::BusElementAssistant>();
    auto paint = std::make_shared<eng::Material>();
    auto glass = std::make_shared<eng::Material>();
    auto rims = std::make_shared<eng::Material>();
    b.livery = {std::make_shared<eng::Texture>(), std::make_shared<eng::Texture>()};
    b.liveryMaterial = paint;
    b.kacaMaterial = glass;
    b.velgMaterial = rims;
    b.velgOffset = {{0, 0}, {0.25f, 0}, {0.5f, 0}};
    auto& front = eng::GameObject::Create("FrontBumper", &busObject->transform()).AddComponent<eng::MeshFilter>();
    auto& rear = eng::GameObject::Create("RearBumper", &busObject->transform()).AddComponent<eng::MeshFilter>();
    b.frontBumperMeshFilter = front;
    b.rearBumperMeshFilter = rear;
    b.bumperFront = {eng::Mesh::Box()};
    b.bumperRear = {eng::Mesh::Box()};
    busObject->SetActive(true);
    EXPECT_EQ(paint->mainTexture, b.livery[1]);
    EXPECT_EQ(glass->mainTexture, b.livery[1]);
    // Rims are chosen by shifting the texture rather than swapping it: choice 2 takes the third
    // offset, 0.5 across.
    EXPECT_EQ(rims->textureOffset, eng::Vector2(0.5f, 0));
    EXPECT_EQ(front.sharedMesh, b.bumperFront[0]);
    EXPECT_TRUE(front.gameObject().activeSelf());
    EXPECT_FALSE(rear.gameObject().activeSelf()) << "no rear bumper fitted";

    // A save naming an item the scene lacks is logged, not trusted.
    busObject->SetActive(false);
    // The list has two liveries, so index 7 is out of range. It must be caught before the lookup,
    // and the paint keeps livery 1 from the earlier switch-on.
    EasySaveManager::SetLivery(7);
    busObject->SetActive(true);
    EXPECT_TRUE(log.Contains("livery 7"));
    EXPECT_EQ(paint->mainTexture, b.livery[1]);
}

}  // namespace
