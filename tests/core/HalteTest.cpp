// Bus stops: the zone checks the bus's gear at its rhythm until the bus has
// stopped, offers the door only on the right side, fills with passengers at
// distinct spots, sends them once per populate, and leaves nothing behind
// when the bus drives off or the stop is gone; the conductor steps down and
// back with the door.
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/BusFixture.h"
#include "core/HalteBehaviour.h"
#include "core/HumanSpawnPoint.h"
#include "core/KernekBehaviour.h"
#include "core/NPCAnimation.h"
#include "core/PassengerBehaviour.h"
#include "core/PassengerWaypoint.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animator.h"
#include "scenes/PassengerFigures.h"
#include "util/ObjectPool.h"
#include "world/models/PersonModel.h"

namespace {

using game::BusElementAssistant;
using game::eBOARDING_SIDE;
using game::HalteBehaviour;
using game::HumanSpawnPoint;
using game::ObjectPool;
using game::PassengerBehaviour;
using game::PassengerWaypoint;

// The stop stands ahead of the bus; the bus "drives in" by being moved there.
const eng::Vector3 kStopAt{0.0f, 0.0f, 60.0f};
const eng::Vector3 kOutside{0.0f, 0.0f, -60.0f};
constexpr float kSpotsX = -6.0f;  // the kerb, left of the bay (the coach's door is on its left)

class BusStops : public test::BusTest {
protected:
    BusStops() : offeredBefore(HalteBehaviour::Passenger) {
        BusElementAssistant::OnDoorOpen.reset();
        HalteBehaviour::Passenger = [this] { return &figure; };
    }
    ~BusStops() override { HalteBehaviour::Passenger = offeredBefore; }

    const decltype(HalteBehaviour::Passenger) offeredBefore;  // as the scenes' registration left it

    const scenes::PassengerTemplate& figure = *scenes::PassengerTemplates().front();

    void BuildBusWithPath() {
        BuildBus();
        AddStairs(kDoorPath);
        AddShell();
        busObject->transform().SetPosition(kOutside);
        Frame();
    }

    // A stop facing `facing` degrees (0: +z), its spots along the kerb; built
    // inactive so its values are in place when it wakes, as a scene would.
    HalteBehaviour& BuildStop(int spots, float facing = 90.0f, eBOARDING_SIDE side = eBOARDING_SIDE::LEFT,
                              int maxNPC = 6, eng::Transform* parent = nullptr) {
        auto& o = eng::GameObject::Create("Halte", parent, false);
        o.transform().SetPosition(kStopAt);
        o.transform().SetEulerAngles({0.0f, facing, 0.0f});
        auto& zone = o.AddComponent<eng::BoxCollider>();
        zone.isTrigger = true;
        zone.size = {16.0f, 3.0f, 16.0f};
        zone.center = {0.0f, 1.5f, 0.0f};
        auto& stop = o.AddComponent<HalteBehaviour>();
        for (int s = 0; s < spots; ++s) {
            auto& spot = eng::GameObject::Create("Spot", &o.transform());
            spot.transform().SetPosition(kStopAt + eng::Vector3(kSpotsX, 0.0f, 1.2f * float(s) - 2.0f));
            stop.spawnPoint.emplace_back(spot.AddComponent<HumanSpawnPoint>());
        }
        stop.boardingSide = side;
        stop.maxNPC = maxNPC;
        stop.checkIteration = 1.0f;
        o.SetActive(true);
        return stop;
    }

    // Moved, then long enough for a physics step to see it.
    static constexpr double kPhysicsSees = 0.05;
    void DriveIn(float kmh, int gear) {
        vehicle->Hold(kmh, gear);
        busObject->transform().SetPosition(kStopAt);
        Advance(kPhysicsSees);
    }
    void DriveOut() {
        busObject->transform().SetPosition(kOutside);
        Advance(kPhysicsSees);
    }
    static bool Offered(const HalteBehaviour& stop) {
        return BusElementAssistant::doorButtonShown && BusElementAssistant::OnDoorOpen.get() == &stop.OnBusStop;
    }
    // Populates, with nobody hesitant, so the door sends every one of them.
    static void PopulateSure(HalteBehaviour& stop) {
        stop.Populate();
        for (auto& p : stop.spawnedNPC) p->isRandom = false;
    }
    bool AdvanceUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    bool Seated(const PassengerBehaviour& p) const {
        const eng::Transform* parent = p.transform().parent();
        return parent && std::any_of(seats->chairs.begin(), seats->chairs.end(),
                                     [parent](const auto& seat) { return &seat->transform() == parent; });
    }
};

TEST_F(BusStops, ABusInTooHighAGearIsCheckedEverySecondUntilItHasStopped) {
    BuildBusWithPath();
    HalteBehaviour& stop = BuildStop(6);
    int drives = 0;
    stop.OnBusDrive.AddListener([&] { ++drives; });
    DriveIn(30.0f, 3);
    EXPECT_TRUE(stop.isInside);
    EXPECT_EQ(drives, 1) << "checked on entry";
    Advance(1.05);
    EXPECT_EQ(drives, 2);
    Advance(1.0);
    EXPECT_EQ(drives, 3);
    EXPECT_FALSE(BusElementAssistant::doorButtonShown) << "too fast: no door button";
    EXPECT_FALSE(bus->doorButton->activeSelf());

    vehicle->Hold(3.0f, 0);  // rolling slowly in first gear counts as stopped
    Advance(1.0);
    EXPECT_TRUE(Offered(stop)) << "the next check finds it stopped";
    EXPECT_TRUE(bus->doorButton->activeSelf());
    EXPECT_EQ(drives, 3);
    EXPECT_FALSE(stop.IsInvoking(HalteBehaviour::kCheckName)) << "and the checks end";
    Advance(3.0);
    EXPECT_EQ(drives, 3);
}

TEST_F(BusStops, ACheckStillDueWhenTheBusLeavesFindsNothing) {
    BuildBusWithPath();
    HalteBehaviour& stop = BuildStop(6);
    DriveIn(30.0f, 3);
    Advance(0.5);
    DriveOut();
    vehicle->Hold(0.0f, 0);
    Advance(2.0);
    EXPECT_FALSE(stop.isInside);
    EXPECT_FALSE(BusElementAssistant::doorButtonShown) << "a stopped bus outside the zone is offered nothing";
}

// The bus heads +z; which way the stop faces and which side the door is on decide.
TEST_F(BusStops, OnlyTheRightSideOffersTheDoor) {
    struct Case {
        float busHeading, stopFacing;
        eBOARDING_SIDE side;
        bool right;
    };
    const Case cases[] = {
        {0.0f, 90.0f, eBOARDING_SIDE::LEFT, true},     // facing the bus's left side from its left: the coach's door
        {0.0f, -90.0f, eBOARDING_SIDE::LEFT, false},   // across the road
        {180.0f, 90.0f, eBOARDING_SIDE::LEFT, false},  // the stop of the other way
        {180.0f, -90.0f, eBOARDING_SIDE::LEFT, true},
        {0.0f, -90.0f, eBOARDING_SIDE::RIGHT, true},   // a door on the right faces a stop on the bus's right
        {0.0f, 90.0f, eBOARDING_SIDE::RIGHT, false},
        {90.0f, 180.0f, eBOARDING_SIDE::LEFT, true},   // heading east, a stop north of the road faces south across it
        {90.0f, 0.0f, eBOARDING_SIDE::LEFT, false},
    };
    BuildBusWithPath();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bus heading " << c.busHeading << ", stop facing " << c.stopFacing
                                        << (c.side == eBOARDING_SIDE::LEFT ? ", door left" : ", door right"));
        busObject->transform().SetEulerAngles({0.0f, c.busHeading, 0.0f});
        HalteBehaviour& stop = BuildStop(6, c.stopFacing, c.side);
        Frame();
        log.Clear();
        DriveIn(0.0f, 0);
        Advance(3.0);
        EXPECT_EQ(Offered(stop), c.right);
        EXPECT_EQ(bus->doorButton->activeSelf(), c.right);
        EXPECT_EQ(log.Count("wrong side"), c.right ? 0u : 1u) << "told once, however long it waits";
        EXPECT_EQ(static_cast<bool>(BusElementAssistant::OnDoorOpen), c.right) << "the wrong side gets no door actions";
        DriveOut();
        EXPECT_FALSE(BusElementAssistant::doorButtonShown) << "leaving hides the button";
        EXPECT_FALSE(BusElementAssistant::OnDoorOpen) << "and takes the stop's actions back";
        eng::Destroy(stop.gameObject());
        Frame();
    }
}

TEST_F(BusStops, PopulateFillsDistinctSpotsAndNeverMoreThanItHas) {
    struct Case {
        int spots, maxNPC, fewest, most;
    };
    const Case cases[] = {
        {10, 6, 2, 5},  // 2 to maxNPC - 1
        {3, 6, 2, 2},   // maxNPC clamped to the spots: one stays free
        {2, 6, 1, 1},   // too small to draw from 2 up: maxNPC - 1
        {1, 6, 0, 0},
        {0, 6, 0, 0},   // no spot at all: nobody, and no failure
        {10, 2, 1, 1},
        {10, 1, 0, 0},
        {10, 0, 0, 0},
        {10, -3, 0, 0},
    };
    BuildBusWithPath();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.spots << " spots, maxNPC " << c.maxNPC);
        HalteBehaviour& stop = BuildStop(c.spots, 90.0f, eBOARDING_SIDE::LEFT, c.maxNPC);
        std::set<size_t> counts;
        for (int draw = 0; draw < 40; ++draw) {
            stop.Populate();
            const int n = static_cast<int>(stop.spawnedNPC.size());
            counts.insert(size_t(n));
            EXPECT_GE(n, c.fewest);
            EXPECT_LE(n, c.most);
            EXPECT_EQ(static_cast<int>(stop.OnBusStop.count()), n) << "one call to board per passenger";
            std::set<const HumanSpawnPoint*> at;
            for (const auto& p : stop.spawnedNPC) {
                ASSERT_TRUE(p);
                EXPECT_TRUE(p->gameObject().activeSelf());
                for (const auto& spot : stop.spawnPoint)
                    if (eng::Distance(spot->transform().position(), p->transform().position()) < 1e-3f)
                        at.insert(spot.get());
            }
            EXPECT_EQ(static_cast<int>(at.size()), n) << "each passenger on a spot of its own";
            EXPECT_EQ(static_cast<int>(stop.availableSpawnPoint.size()), c.spots - n);
        }
        EXPECT_EQ(counts.size(), size_t(c.most - c.fewest + 1)) << "every count in the range comes up";
        stop.RecycleNPC();
        eng::Destroy(stop.gameObject());
        Frame();
    }
    // Every populate sent the last group back to the pool: only the pooled remain.
    for (PassengerBehaviour* p : eng::GameObject::Find("_ObjectPool")->GetComponentsInChildren<PassengerBehaviour>(true))
        EXPECT_FALSE(p->gameObject().activeSelf());
}

TEST_F(BusStops, APassengerWaitsFacingTheRoadAndPlaysItsSpotsAnimation) {
    BuildBusWithPath();
    HalteBehaviour& stop = BuildStop(3);
    constexpr int kWave = 4;
    for (const auto& spot : stop.spawnPoint) spot->defaultAnimation = kWave;
    stop.Populate();
    ASSERT_EQ(stop.spawnedNPC.size(), 2u);
    for (const auto& p : stop.spawnedNPC) {
        EXPECT_NEAR(eng::Distance(p->transform().forward(), stop.forward), 0.0f, 1e-4f) << "not turned: it is not idle";
        EXPECT_EQ(p->anim->defaultClip, kWave);
        EXPECT_EQ(p->GetComponent<eng::Animator>()->GetCurrentState().name(), "Wave");
    }
    EXPECT_NEAR(stop.forward.x, 1.0f, 1e-5f) << "the stop faces the way it is turned";
}

TEST_F(BusStops, OpeningTheDoorSendsTheWaitingOnceAndASecondOpeningSendsNobody) {
    BuildBusWithPath();
    HalteBehaviour& stop = BuildStop(10);
    PopulateSure(stop);
    const std::vector<eng::Ref<PassengerBehaviour>> waiting = stop.spawnedNPC;
    ASSERT_GE(waiting.size(), 2u);
    DriveIn(0.0f, 0);
    ASSERT_TRUE(Offered(stop));
    BusElementAssistant::ToggleDoor();
    for (const auto& p : waiting) EXPECT_TRUE(p->isWalk) << "all of them at once";
    Advance(0.5);
    BusElementAssistant::ToggleDoor();  // closed before anyone reaches the steps: they give up
    Frame();
    std::vector<eng::Vector3> stoodAt;
    for (const auto& p : waiting) {
        EXPECT_FALSE(p->isWalk);
        stoodAt.push_back(p->transform().position());
    }
    BusElementAssistant::ToggleDoor();
    Advance(3.0);
    for (size_t i = 0; i < waiting.size(); ++i) {
        EXPECT_FALSE(waiting[i]->isWalk) << "nobody was sent again";
        EXPECT_EQ(waiting[i]->transform().position(), stoodAt[i]);
    }
    EXPECT_EQ(BusElementAssistant::TotalPassenger(), 0);
    BusElementAssistant::ToggleDoor();

    PopulateSure(stop);  // a new populate sends its group at the next opening
    BusElementAssistant::ToggleDoor();
    const auto group = stop.spawnedNPC;
    EXPECT_TRUE(AdvanceUntil([&] { return std::all_of(group.begin(), group.end(), [&](auto& p) { return Seated(*p); }); },
                             20.0));
    EXPECT_EQ(BusElementAssistant::TotalPassenger(), static_cast<int32_t>(group.size()));
}

TEST_F(BusStops, TheBusLeavingTakesTheDoorAwayAndTheStopRefreshesThoseLeftHalfWay) {
    BuildBusWithPath();
    HalteBehaviour& stop = BuildStop(10);
    stop.autoPopulate = true;
    PopulateSure(stop);
    const auto first = stop.spawnedNPC;
    DriveIn(0.0f, 0);
    BusElementAssistant::ToggleDoor();
    Advance(0.5);
    BusElementAssistant::ToggleDoor();  // they give up between the kerb and the bus
    DriveOut();
    EXPECT_FALSE(BusElementAssistant::doorButtonShown);
    EXPECT_FALSE(BusElementAssistant::OnDoorOpen);
    // Back in the pool, or taken out again to wait at a spot: none left standing half-way.
    for (const auto& p : first) {
        if (p && p->gameObject().activeSelf()) {
            EXPECT_NEAR(p->transform().position().x, kStopAt.x + kSpotsX, 1e-3f);
        }
    }
    ASSERT_GE(stop.spawnedNPC.size(), 2u) << "a fresh group waits";
    for (const auto& p : stop.spawnedNPC) EXPECT_NEAR(p->transform().position().x, kStopAt.x + kSpotsX, 1e-3f);

    // Opening the door elsewhere calls nobody over.
    BusElementAssistant::ToggleDoor();
    Advance(1.0);
    for (const auto& p : stop.spawnedNPC) EXPECT_FALSE(p->isWalk);
    BusElementAssistant::ToggleDoor();
}

TEST_F(BusStops, AStopDestroyedWhileItsPassengersWalkLeavesTheBusNoCallIntoIt) {
    BuildBusWithPath();
    HalteBehaviour& stop = BuildStop(10);
    PopulateSure(stop);
    const auto walking = stop.spawnedNPC;
    DriveIn(0.0f, 0);
    BusElementAssistant::ToggleDoor();
    Advance(0.5);
    eng::Destroy(stop.gameObject());
    Frame();
    EXPECT_FALSE(BusElementAssistant::OnDoorOpen) << "the bus holds no call into the stop";
    EXPECT_FALSE(BusElementAssistant::doorButtonShown);
    // Those on their way go on through the open door and sit: nobody stays half-way.
    EXPECT_TRUE(AdvanceUntil(
        [&] { return std::all_of(walking.begin(), walking.end(), [&](auto& p) { return p && Seated(*p); }); }, 20.0));
    BusElementAssistant::ToggleDoor();
    BusElementAssistant::ToggleDoor();
    BusElementAssistant::ToggleDoor();
    Frame();
    EXPECT_EQ(BusElementAssistant::TotalPassenger(), static_cast<int32_t>(walking.size()));
}

TEST_F(BusStops, ItsMapUnloadedWhileItsPassengersWalkTakesThoseNotYetAboard) {
    BuildBusWithPath();
    eng::Ref<HalteBehaviour> stop;
    eng::SceneManager::Register("Kampung", [&](eng::Scene&) {
        HalteBehaviour& made = BuildStop(10);
        made.autoPopulate = true;  // filled by its own Start, so its passengers are the map's
        stop = made;
    });
    ASSERT_TRUE(eng::SceneManager::LoadScene("Kampung", eng::LoadSceneMode::Additive));
    Frame();
    Frame();
    ASSERT_TRUE(stop);
    for (auto& p : stop->spawnedNPC) p->isRandom = false;
    const auto walking = stop->spawnedNPC;
    ASSERT_GE(walking.size(), 2u);
    DriveIn(0.0f, 0);
    ASSERT_TRUE(Offered(*stop));
    BusElementAssistant::ToggleDoor();
    // The nearest reaches the steps first; the others are still on their way.
    ASSERT_TRUE(AdvanceUntil(
        [&] { return std::any_of(walking.begin(), walking.end(), [](auto& p) { return p && p->onBus(); }); }, 15.0));
    eng::Ref<PassengerBehaviour> aboard;
    for (const auto& p : walking)
        if (p->onBus()) aboard = p;
    ASSERT_LT(std::count_if(walking.begin(), walking.end(), [](auto& p) { return p->onBus(); }),
              static_cast<long>(walking.size()));
    eng::SceneManager::UnloadSceneAsync("Kampung");
    Frame();
    Frame();
    EXPECT_FALSE(stop);
    for (const auto& p : walking) {
        if (p.get() != aboard.get()) {
            EXPECT_FALSE(p) << "the map's passengers still on the kerb went with it";
        }
    }
    ASSERT_TRUE(aboard) << "one on the bus's steps rides with the bus";
    EXPECT_FALSE(BusElementAssistant::OnDoorOpen);
    EXPECT_FALSE(BusElementAssistant::doorButtonShown);
    EXPECT_TRUE(AdvanceUntil([&] { return Seated(*aboard); }, 10.0));
    BusElementAssistant::ToggleDoor();
    BusElementAssistant::ToggleDoor();
    Advance(1.0);
    EXPECT_EQ(BusElementAssistant::TotalPassenger(), 1);
}

TEST_F(BusStops, TheConductorStepsDownWhenTheDoorOpensAndClimbsBackWhenItCloses) {
    BuildBusWithPath();
    auto point = [&](eng::Vector3 at) -> PassengerWaypoint& {
        auto& o = eng::GameObject::Create("KernekPath", &busObject->transform());
        o.transform().SetLocalPosition(at);
        return o.AddComponent<PassengerWaypoint>();
    };
    PassengerWaypoint& bottom = point({2.3f, 0.0f, 6.2f});
    PassengerWaypoint& step = point({1.0f, 0.7f, 5.5f});
    PassengerWaypoint& top = point({1.0f, 1.3f, 5.2f});
    bottom.nextTargets.assign(1, step);
    step.nextTargets.assign(1, top);
    top.previousTarget.assign(1, step);
    step.previousTarget.assign(1, bottom);

    auto& figure = eng::GameObject::Create("Kernek", &busObject->transform(), false);
    figure.transform().SetLocalPosition(top.transform().localPosition());
    game::models::PersonModel::AddAnimator(figure, 1.2f);
    auto& clips = figure.AddComponent<game::NPCAnimation>();
    clips.clipName = {"Idle", "Climb", "Climb", "Wave", "Idle"};
    auto& kernek = figure.AddComponent<game::KernekBehaviour>();
    kernek.stairWaypoint = top;
    kernek.doorWaypoint = bottom;
    figure.SetActive(true);
    const eng::Animator& anim = *figure.GetComponent<eng::Animator>();

    BusElementAssistant::ToggleDoor();
    EXPECT_TRUE(kernek.canMove && kernek.isDown);
    EXPECT_EQ(anim.GetCurrentState().name(), "Climb");
    Advance(4.0);
    EXPECT_FALSE(kernek.canMove);
    EXPECT_NEAR(eng::Distance(figure.transform().position(), bottom.transform().position()), 0.0f, 0.1f)
        << "down on the kerb";
    EXPECT_EQ(anim.GetCurrentState().name(), "Wave");

    BusElementAssistant::ToggleDoor();
    EXPECT_TRUE(kernek.canMove);
    EXPECT_FALSE(kernek.isDown);
    Advance(4.0);
    EXPECT_FALSE(kernek.canMove);
    EXPECT_NEAR(eng::Distance(figure.transform().position(), top.transform().position()), 0.0f, 0.1f)
        << "back at the top of the steps";
    EXPECT_EQ(anim.GetCurrentState().name(), "Idle");

    figure.SetActive(false);  // off duty: the door moves him no more
    BusElementAssistant::ToggleDoor();
    EXPECT_FALSE(kernek.canMove);
    BusElementAssistant::ToggleDoor();
}

}  // namespace
