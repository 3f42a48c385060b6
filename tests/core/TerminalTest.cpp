// Terminals, checkpoints and resuming a drive: a trip ends at a terminal that
// is not its start (or at its start after 100 displayed kilometres), every
// passenger gets off there, a checkpoint saves the drive and a resume brings
// it back after a restart, whatever state the saved keys were left in.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/BusFixture.h"
#include "core/CheckPoint.h"
#include "core/EasySaveManager.h"
#include "core/HalteBehaviour.h"
#include "core/PassengerBehaviour.h"
#include "core/PassengerWaypoint.h"
#include "core/TerminalBehaviour.h"
#include "platform/physics/BoxCollider.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StoreFile.h"
#include "scenes/PassengerFigures.h"
#include "util/ObjectPool.h"

namespace {

using game::BusElementAssistant;
using game::CheckPoint;
using game::EasySaveManager;
using game::HalteBehaviour;
using game::ObjectPool;
using game::PassengerBehaviour;
using game::PassengerWaypoint;
using game::TerminalBehaviour;

// The three places lie far enough apart along z that a bus moved to one is clear of the others:
// the terminal's zone spans z 45 to 75, the checkpoint's -62 to -58, and kOutside is about 100 m
// beyond that.
const eng::Vector3 kTerminalAt{0.0f, 0.0f, 60.0f};
const eng::Vector3 kCheckPointAt{0.0f, 0.0f, -60.0f};
const eng::Vector3 kOutside{0.0f, 0.0f, -160.0f};
// Seconds of game time to run after the bus is moved, so that the trigger zones notice where it
// now stands before a test checks the result.
constexpr double kPhysicsSees = 0.05;
// The bus counts raw kilometres while the rules are stated in displayed ones. Multiplying a
// displayed figure by this gives the value to put in totalDistance.
constexpr float kRawKmPerShown = 1.0f / BusElementAssistant::kShownPerRawKm;
const char* const kResumeKeys[] = {"lastposition", "lastrotation", "lastdistance",
                                   "lastpassenger", "lasttelolet", "startsession"};

// Fixture for a bus that is placed in zones rather than driven there. It replaces the passenger
// source with one fixed figure, so pool counts can be checked against a single template.
class Terminals : public test::BusTest {
protected:
    // The old source is copied in the initializer list, before the body overwrites it. The door
    // handler is static and could still be set from an earlier test, so it is cleared here.
    Terminals() : offeredBefore(HalteBehaviour::Passenger) {
        BusElementAssistant::OnDoorOpen.reset();
        HalteBehaviour::Passenger = [this] { return &figure; };
    }
    // The lambda installed by the constructor captures this, so it must not outlive the fixture.
    ~Terminals() override { HalteBehaviour::Passenger = offeredBefore; }

    const decltype(HalteBehaviour::Passenger) offeredBefore;
    const scenes::PassengerTemplate& figure = *scenes::PassengerTemplates().front();

    void BuildBusWithPath(int seatCount = 40) {
        BuildBus(seatCount);
        AddStairs(kDoorPath);
        AddShell();
        // The bus starts outside both zones and a frame runs there, so a later DriveTo into a zone
        // counts as an entry.
        busObject->transform().SetPosition(kOutside);
        Frame();
    }

    // A terminal on the bus's left as it drives north (+z): its x axis points
    // east, from the building to the road.
    TerminalBehaviour& BuildTerminal(const std::string& code, float turn = 0.0f) {
        // Created inactive, so that the zone, the map code, the gathering point and the
        // instruction are all in place before SetActive lets the terminal start.
        auto& o = eng::GameObject::Create("Terminal " + code, nullptr, false);
        o.transform().SetPosition(kTerminalAt);
        o.transform().SetEulerAngles({0.0f, turn, 0.0f});
        auto& zone = o.AddComponent<eng::BoxCollider>();
        zone.isTrigger = true;
        // Centred on the object in x and z, so a terminal turned by 180 degrees covers the same
        // ground and differs only in the way it faces.
        zone.size = {16.0f, 3.0f, 30.0f};
        zone.center = {0.0f, 1.5f, 0.0f};
        auto& gathering = eng::GameObject::Create("Gathering");
        gathering.transform().SetPosition(kTerminalAt + eng::Vector3(-8.0f, 0.0f, 0.0f));
        auto& terminal = o.AddComponent<TerminalBehaviour>();
        terminal.map = code;
        terminal.rendevouzPoint = gathering.AddComponent<PassengerWaypoint>();
        terminal.instruction = eng::GameObject::Create("Instruction", &o.transform());
        o.SetActive(true);
        return terminal;
    }
    CheckPoint& BuildCheckPoint() {
        auto& o = eng::GameObject::Create("CheckPoint", nullptr, false);
        o.transform().SetPosition(kCheckPointAt);
        auto& zone = o.AddComponent<eng::BoxCollider>();
        zone.isTrigger = true;
        zone.size = {14.0f, 5.0f, 4.0f};
        zone.center = {0.0f, 2.5f, 0.0f};
        auto& checkPoint = o.AddComponent<CheckPoint>();
        checkPoint.map = "Jakarta";
        o.SetActive(true);
        return checkPoint;
    }

    // Moves the bus in one jump, with the speed held at zero so that it stays where it was put.
    // The rotation is left alone, so a test may set a heading beforehand.
    void DriveTo(const eng::Vector3& at, int gear = 0) {
        vehicle->Hold(0.0f, gear);
        busObject->transform().SetPosition(at);
        Advance(kPhysicsSees);
    }
    // The button alone could belong to another stop. Comparing the handler's address shows that
    // opening the door would call this very terminal.
    static bool Offered(const TerminalBehaviour& t) {
        return BusElementAssistant::doorButtonShown && BusElementAssistant::OnDoorOpen.get() == &t.OnBusStop;
    }
    // Checks before each frame and once more after the last, so a condition met in the final frame
    // still counts. The limit is in game seconds: 60 allows about 3600 frames.
    bool AdvanceUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // The scene goes (the bus writes its counters as it is disabled) and a new, empty one begins.
    void ResetEngine() {
        // The old engine is destroyed before the new one is made; a plain assignment would build
        // the second while the first still existed. The static door handler is then cleared, as it
        // may refer to a terminal that went with the scene.
        engine.reset();
        engine = std::make_unique<eng::Engine>();
        BusElementAssistant::OnDoorOpen.reset();
    }
    void SeatPassengers(int count) {
        ObjectPool::CreatePool(figure);
        for (int i = 0; i < count; ++i) ObjectPool::Spawn(figure).SitOnBus();
    }
};

TEST_F(Terminals, TheStartingTerminalEndsATripOnlyAfterAHundredDisplayedKilometres) {
    struct Case {
        float shownKm;
        bool offered;
    };
    // 99.9 and 100.0 sit on either side of the limit and show that exactly 100 is enough.
    for (const Case c : {Case{99.9f, false}, Case{100.0f, true}, Case{250.0f, true}}) {
        SCOPED_TRACE(c.shownKm);
        // The refusal logged by the first case would otherwise still be found in the next two,
        // which expect none.
        log.Clear();
        BuildBusWithPath();
        EasySaveManager::SetStart_Location("KampungRambutan");
        TerminalBehaviour& home = BuildTerminal("KampungRambutan");
        bus->totalDistance = c.shownKm * kRawKmPerShown;
        DriveTo(kTerminalAt);
        EXPECT_EQ(Offered(home), c.offered);
        EXPECT_EQ(log.Contains(TerminalBehaviour::kTooSoon), !c.offered);
        EXPECT_FALSE(home.instruction->activeSelf()) << "no guidance at the trip's own start";
        ResetEngine();
    }
}

TEST_F(Terminals, ATripFromAEndsAtBAndBThenRefusesUntilAHundredKilometresMore) {
    BuildBusWithPath();
    EasySaveManager::SetStart_Location("KampungRambutan");
    TerminalBehaviour& b = BuildTerminal("PuloGadung");
    EXPECT_TRUE(b.instruction->activeSelf()) << "guidance at a terminal the trip did not start from";
    bus->totalDistance = 0.5f * kRawKmPerShown;  // any distance will do at another terminal
    DriveTo(kTerminalAt);
    ASSERT_TRUE(Offered(b));
    // Opening the door at an offered terminal is what ends the trip, and this terminal's code
    // becomes the start of the next one.
    BusElementAssistant::ToggleDoor();
    EXPECT_EQ(EasySaveManager::Start_Location(), "PuloGadung");

    // The next trip: the counters start again, and B is now its start.
    BusElementAssistant::ToggleDoor();
    game::GameManager::StartTrip();
    EXPECT_EQ(BusElementAssistant::Distance(), 0.0f);
    // The bus is taken out first so that the second arrival is a fresh entry, judged against the
    // new start and the distance of zero.
    DriveTo(kOutside);
    EXPECT_FALSE(BusElementAssistant::doorButtonShown) << "leaving hides the door button";
    log.Clear();
    DriveTo(kTerminalAt);
    EXPECT_FALSE(Offered(b));
    EXPECT_TRUE(log.Contains(TerminalBehaviour::kTooSoon));
}

TEST_F(Terminals, TheDoorOnTheWrongSideIsNotOffered) {
    BuildBusWithPath();
    // Turning by 180 degrees about y takes the x axis from (1, 0, 0) to (-1, 0, 0), while the bus
    // arrives just as in the other tests.
    TerminalBehaviour& t = BuildTerminal("PuloGadung", 180.0f);  // its x axis points west, away from the road
    DriveTo(kTerminalAt);
    EXPECT_FALSE(Offered(t));
    EXPECT_TRUE(log.Contains(TerminalBehaviour::kWrongSide));
}

TEST_F(Terminals, ATripEndLetsEveryPassengerOffToTheGatheringPointAndDeletesTheResumeData) {
    BuildBusWithPath();
    SeatPassengers(3);
    ASSERT_EQ(BusElementAssistant::TotalPassenger(), 3);
    CheckPoint& checkPoint = BuildCheckPoint();
    DriveTo(kCheckPointAt);
    (void)checkPoint;
    eng::SaveStore& s = eng::StoreFile::Default().save();
    EasySaveManager::SetStart_Location("KampungRambutan");
    // Shows that the checkpoint really saved something; without this the checks for missing keys
    // below could pass with nothing ever written.
    ASSERT_TRUE(s.Exists("lastposition"));
    TerminalBehaviour& t = BuildTerminal("PuloGadung");
    DriveTo(kTerminalAt);
    ASSERT_TRUE(Offered(t));
    BusElementAssistant::ToggleDoor();
    for (const char* key : kResumeKeys) {
        if (std::string(key) == "startsession") continue;  // written anew: the next trip's start
        EXPECT_FALSE(s.Exists(key)) << key;
    }
    EXPECT_EQ(EasySaveManager::Start_Location(), "PuloGadung") << "the start session is this terminal now";
    EXPECT_EQ(game::GameManager::terminal.get(), t.rendevouzPoint.get());
    ASSERT_TRUE(AdvanceUntil([&] { return ObjectPool::Count(figure) == 3; }, 60.0))
        << "every passenger got off, walked to the gathering point and went back to the pool";
    EXPECT_TRUE(engine->FindObjectsOfType<PassengerBehaviour>().empty()) << "all back in the pool";
}

TEST_F(Terminals, ACheckPointSavesTheDriveAndAResumeAfterARestartBringsItBack) {
    BuildBusWithPath();
    SeatPassengers(5);
    bus->teloletCount = 3;
    bus->totalDistance = 4.0f;
    BuildCheckPoint();
    const eng::Quaternion heading = eng::Quat::Euler(0.0f, 30.0f, 0.0f);
    // Set before DriveTo, which changes only the position, so the checkpoint is met with this
    // heading.
    busObject->transform().SetRotation(heading);
    DriveTo(kCheckPointAt);
    EXPECT_EQ(EasySaveManager::LastMap(), "Jakarta");
    // Passengers seated after the checkpoint ride on too: the bus writes its counters when it goes.
    SeatPassengers(1);
    // Moves the bus 80 m past the checkpoint, so a resume that used its last position instead of
    // the saved one would fail the distance check below.
    busObject->transform().SetPosition({0.0f, 0.0f, 20.0f});
    // The scene must go before the store restarts, because its going is what writes the final
    // counters, the sixth passenger included.
    ResetEngine();
    RestartStore();

    BuildBusWithPath();
    ASSERT_TRUE(BusElementAssistant::ContinueLastSession());
    // Five aboard at the checkpoint and one seated later make six: the counters come from the end
    // of the scene, while the place and heading come from the checkpoint.
    EXPECT_EQ(BusElementAssistant::TotalPassenger(), 6);
    EXPECT_EQ(BusElementAssistant::TeloletCount(), 3);
    EXPECT_FLOAT_EQ(BusElementAssistant::Distance(), 4.0f);
    EXPECT_NEAR(eng::Distance(busObject->transform().position(), kCheckPointAt), 0.0f, 0.01f);
    // Both are unit vectors, so a dot product of 1 means the same direction. It is compared this
    // way because two different quaternions can stand for one rotation.
    EXPECT_NEAR(glm::dot(busObject->transform().forward(), heading * eng::Vec::forward), 1.0f, 1e-4f);
}

TEST_F(Terminals, NoResumeAfterATripEndUntilTheNextCheckPoint) {
    BuildBusWithPath();
    EXPECT_FALSE(BusElementAssistant::ContinueLastSession()) << "nothing saved yet";
    BuildCheckPoint();
    DriveTo(kCheckPointAt);
    // Called directly, with no terminal in the scene, so the refusal that follows comes from
    // ending the trip itself.
    game::GameManager::EndTrip();
    EXPECT_FALSE(BusElementAssistant::ContinueLastSession());
}

// A crash between two writes or an edited file: the resume mends each key on
// its own, seats between none and the free seats, keeps the bus upright, and
// leaves it where it stands when the saved place is unusable.
TEST_F(Terminals, ADamagedResumeSetIsMendedAndNeverCrashes) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> rows;  // key, "type|sql" written over a good set
        // Takes the saved position and returns where to put the bus, or nothing to refuse it. Most
        // cases leave it empty.
        std::function<std::optional<eng::Vector3>(const eng::Vector3&)> place;
        int passengers;
        int telolet;
        float distance;
        // False means the bus must not be at the checkpoint after the resume, as when it stays at
        // kOutside, 100 m away.
        bool atCheckPoint;
    };
    // A small bus makes the limit easy to exceed: 500 saved passengers must come down to the seats
    // less those held back.
    constexpr int kSeats = 20;
    const auto refuse = [](const eng::Vector3&) { return std::optional<eng::Vector3>(); };
    const std::vector<Case> cases = {
        {"a good set", {}, {}, 4, 2, 3.0f, true},
        {"counters never written", {{"lastpassenger", "-"}, {"lasttelolet", "-"}, {"lastdistance", "-"}}, {}, 0, 0,
         0.0f, true},
        {"negative counters", {{"lastpassenger", "int|-7"}, {"lasttelolet", "int|-1"}, {"lastdistance", "float|-5"}},
         {}, 0, 0, 0.0f, true},
        {"more passengers than seats", {{"lastpassenger", "int|500"}}, {}, kSeats - game::IntereriorChair::kHeldBackSHD, 2, 3.0f, true},
        {"counters of another type", {{"lastpassenger", "string|'many'"}, {"lastdistance", "string|'x'"}}, {}, 0, 2,
         0.0f, true},
        {"an infinite distance", {{"lastdistance", "float|9e999"}}, {}, 4, 2, 0.0f, true},
        {"a position that is not a place", {{"lastposition", "string|'here'"}}, {}, 4, 2, 3.0f, false},
        {"a position outside the world", {}, refuse, 4, 2, 3.0f, false},
        {"a rotation of no length", {{"lastrotation", "string|'0,0,0,0'"}}, {}, 4, 2, 3.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuildBusWithPath(kSeats);
        // A full, valid set is written first, so each case differs from it only in the rows it
        // names.
        EasySaveManager::SetLastPosition(kCheckPointAt);
        EasySaveManager::SetLastRotation(eng::Quat::Euler(0.0f, 90.0f, 0.0f));
        eng::SaveStore& s = eng::StoreFile::Default().save();
        s.Save("lastdistance", 3.0f);
        s.Save("lastpassenger", 4);
        s.Save("lasttelolet", 2);
        for (const auto& [key, row] : c.rows) {
            // A lone dash removes the key, which stands for a value that was never written.
            if (row == "-") {
                eng::StoreFile::Default().save().Delete(key);
                continue;
            }
            // Splits at the first bar: "int|-7" has it at index 3, giving the type "int" and the
            // value "-7". Writing the row directly allows types and values that Save would not
            // produce here.
            const size_t bar = row.find('|');
            EditStoredRow(key, row.substr(0, bar), row.substr(bar + 1));
        }
        ASSERT_TRUE(BusElementAssistant::ContinueLastSession(c.place));
        EXPECT_EQ(BusElementAssistant::TotalPassenger(), c.passengers);
        EXPECT_EQ(BusElementAssistant::TeloletCount(), c.telolet);
        EXPECT_FLOAT_EQ(BusElementAssistant::Distance(), c.distance);
        const eng::Vector3 at = busObject->transform().position();
        EXPECT_EQ(eng::Distance(at, kCheckPointAt) < 0.01f, c.atCheckPoint);
        EXPECT_NEAR(busObject->transform().up().y, 1.0f, 1e-4f) << "upright";
        // The order matters: the bus writes its counters as the scene goes, so the keys are
        // deleted afterwards, or they would come back and leak into the next case.
        ResetEngine();
        RestartStore();
        eng::SaveStore& fresh = eng::StoreFile::Default().save();
        for (const char* key : kResumeKeys) fresh.Delete(key);
    }
}

TEST_F(Terminals, ACheckPointMetByTrafficSavesNothing) {
    BuildBusWithPath();
    BuildCheckPoint();
    auto& car = eng::GameObject::Create("Traffic car");
    car.AddComponent<eng::BoxCollider>().size = {2.0f, 1.5f, 4.0f};
    // The car's box lies within the checkpoint's zone on the ground while the bus waits 100 m
    // away, so the zone is certainly met, but not by the bus.
    car.transform().SetPosition(kCheckPointAt);
    Advance(kPhysicsSees);
    EXPECT_FALSE(eng::StoreFile::Default().save().Exists("lastposition"));
}

}  // namespace
