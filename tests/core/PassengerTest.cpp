// Passengers on a bus with its boarding path: boarding through the open door
// to free seats, queueing behind each other, giving up when the door closes,
// getting off at a terminal and going back to the pool.
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/BusFixture.h"
#include "core/EasySaveManager.h"
#include "core/NPCAnimation.h"
#include "core/PassengerBehaviour.h"
#include "core/PassengerWaypoint.h"
#include "platform/engine/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/PassengerFigures.h"
#include "ui/UIManager.h"
#include "util/ObjectPool.h"

namespace {

using game::BusElementAssistant;
using game::GameManager;
using game::ObjectPool;
using game::PassengerBehaviour;
using game::PassengerWaypoint;

const eng::Vector3 kStair0{2.0f, 0.0f, 5.0f};  // outside the door, in the bus's frame (the bus stands at the origin)
// Passengers start at a larger x than the foot of the stairs, so this heading points them at the
// door.
const eng::Quaternion kFacingTheBus = eng::Quat::Euler(0.0f, -90.0f, 0.0f);  // towards -x

// Puts a bus with stairs at the origin and a pool of one figure beside it. BuildBusWithPath() has
// to run before Spawn(), which takes its passengers from that pool.
class Passengers : public test::BusTest {
protected:
    const scenes::PassengerTemplate& figure = *scenes::PassengerTemplates().front();

    void BuildBusWithPath(int seatCount = 40) {
        BuildBus(seatCount);
        // The path leads inwards and upwards: x falls from 2 to 0.5 while the height rises from 0
        // to 1.3.
        const eng::Vector3 points[] = {kStair0, {1.0f, 0.7f, 5.0f}, {0.5f, 1.3f, 4.4f}};
        AddStairs(points);
        ObjectPool::CreatePool(figure);
    }
    PassengerBehaviour& Spawn(eng::Vector3 at) { return ObjectPool::Spawn(figure, at, kFacingTheBus); }
    // Runs frames until `done` holds; false when `seconds` ran out first.
    bool AdvanceUntil(const std::function<bool()>& done, double seconds) {
        // Each Frame() is counted as a sixtieth of a second, so 2.0 seconds allow about 120
        // frames. The condition is tested before each frame and once more after the last.
        for (double t = 0; t < seconds; t += 1.0 / 60.0) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // Sitting is judged by parentage: a seated passenger hangs under one of the chairs'
    // transforms. Without a parent the answer is false.
    bool Seated(const PassengerBehaviour& p) const {
        const eng::Transform* parent = p.transform().parent();
        return parent && std::any_of(seats->chairs.begin(), seats->chairs.end(),
                                     [parent](const auto& seat) { return &seat->transform() == parent; });
    }
    // This is the animator's flag, checked apart from isWalk: a queueing passenger has isWalk set
    // while this is false.
    static bool Walking(const PassengerBehaviour& p) { return p.GetComponent<eng::Animator>()->GetBool("boolWalk"); }
};

TEST_F(Passengers, BoardThroughTheOpenDoorAndSitOnAFreeSeatRidingWithIt) {
    BuildBusWithPath();
    PassengerBehaviour& p = Spawn({6.0f, 0.0f, 5.0f});
    BusElementAssistant::ToggleDoor();
    p.GetOnBus();
    // State names are collected on every frame, because Walk and Climb are over by the time the
    // passenger is seated.
    std::set<std::string> played;
    ASSERT_TRUE(AdvanceUntil(
        [&] {
            played.insert(std::string(p.GetComponent<eng::Animator>()->GetCurrentState().name()));
            return Seated(p);
        },
        12.0));
    // One more frame lets the animator settle into Sit before its state is read.
    Frame();
    EXPECT_TRUE(played.count("Walk") && played.count("Climb")) << "it visibly walks over and climbs the steps";
    EXPECT_EQ(p.GetComponent<eng::Animator>()->GetCurrentState().name(), "Sit");
    EXPECT_FALSE(p.isWalk);
    EXPECT_FALSE(Walking(p));
    EXPECT_FALSE(p.col->enabled());
    EXPECT_EQ(p.gameObject().layer, PassengerBehaviour::PassengerLayer());
    EXPECT_EQ(BusElementAssistant::TotalPassenger(), 1);
    // The passenger sits exactly at its parent chair's position, so as a child it is carried along
    // when the bus moves.
    EXPECT_NEAR(eng::Distance(p.transform().position(), p.transform().parent()->position()), 0.0f, 1e-4f);
}

// The two start at different distances from the stairs at x = 2: early is 0.6 away and late is 7.
// When the door closes early has just reached the path and late is still walking.
TEST_F(Passengers, TheDoorClosingStopsAWalkerButNotOneAlreadyOnThePath) {
    BuildBusWithPath();
    PassengerBehaviour& late = Spawn({9.0f, 0.0f, 5.0f});
    PassengerBehaviour& early = Spawn({2.6f, 0.0f, 5.0f});
    BusElementAssistant::ToggleDoor();
    late.GetOnBus();
    early.GetOnBus();
    ASSERT_TRUE(AdvanceUntil([&] { return early.onBus(); }, 2.0));
    BusElementAssistant::ToggleDoor();
    Advance(10.0);
    EXPECT_TRUE(Seated(early)) << "on the path it goes on regardless";
    EXPECT_FALSE(late.isWalk) << "it gave up";
    EXPECT_FALSE(late.onBus());
    EXPECT_FALSE(Walking(late));
    const eng::Vector3 stoppedAt = late.transform().position();
    // Stopping beyond x = 3 shows that it gave up on the way and did not walk to the closed door
    // first.
    EXPECT_GT(stoppedAt.x, kStair0.x + 1.0f) << "it stopped short of the door";
    Advance(2.0);
    EXPECT_EQ(late.transform().position(), stoppedAt) << "and waits where it stands";
    EXPECT_EQ(BusElementAssistant::TotalPassenger(), 1);
}

TEST_F(Passengers, QueueBehindWhoeverStandsAheadAndMoveOnOnceTheWayIsFree) {
    BuildBusWithPath();
    // Someone standing in the front passenger's way, where the figures' feelers are.
    auto& blocker = eng::GameObject::Create("Bystander");
    blocker.layer = PassengerBehaviour::NpcLayer();
    // The box is 0.4 wide around x = 3.3, so it fills 3.1 to 3.5, between the front passenger at 4
    // and the stairs at 2.
    blocker.transform().SetPosition({3.3f, 1.0f, 5.0f});
    auto& box = blocker.AddComponent<eng::BoxCollider>();
    box.isTrigger = true;
    box.size = {0.4f, 1.8f, 0.4f};
    PassengerBehaviour& front = Spawn({4.0f, 0.0f, 5.0f});
    PassengerBehaviour& rear = Spawn({5.0f, 0.0f, 5.0f});
    BusElementAssistant::ToggleDoor();
    front.GetOnBus();
    rear.GetOnBus();
    Advance(1.0);
    EXPECT_NEAR(front.transform().position().x, 4.0f, 0.05f);
    EXPECT_NEAR(rear.transform().position().x, 5.0f, 0.05f) << "the one in front is within its look-ahead";
    // Two flags are kept apart: canWalk drops while someone is in the way, whereas isWalk stays
    // set as long as the passenger still wants to board.
    EXPECT_FALSE(rear.canWalk);
    EXPECT_FALSE(Walking(rear));
    EXPECT_TRUE(rear.isWalk) << "queueing is not giving up";

    // Nothing calls GetOnBus() again; with the way free, both must resume by themselves.
    eng::Destroy(blocker);
    ASSERT_TRUE(AdvanceUntil([&] { return Seated(front) && Seated(rear); }, 15.0));
    EXPECT_EQ(BusElementAssistant::TotalPassenger(), 2);
}

// Admission does not reserve a seat. With 9 - 8 = 1 to give, both passengers enter the path and
// the seat is settled only at the top.
TEST_F(Passengers, OneReachingTheTopWithNoSeatLeftLeavesInsteadOfStandingHalfSeated) {
    BuildBusWithPath(9);  // the standard body holds 8 back: one seat to give
    PassengerBehaviour& first = Spawn({2.5f, 0.0f, 5.0f});
    PassengerBehaviour& second = Spawn({3.3f, 0.0f, 5.0f});
    BusElementAssistant::ToggleDoor();
    first.GetOnBus();
    second.GetOnBus();
    ASSERT_TRUE(AdvanceUntil([&] { return first.onBus() && second.onBus(); }, 4.0))
        << "both are admitted while the seat is still free";
    Advance(10.0);
    // Which of the two gets the seat is left open; the test requires only that exactly one does.
    const bool firstSat = Seated(first), secondSat = Seated(second);
    EXPECT_NE(firstSat, secondSat) << "exactly one sits";
    PassengerBehaviour& unseated = firstSat ? second : first;
    EXPECT_FALSE(unseated.gameObject().activeInHierarchy());
    EXPECT_EQ(ObjectPool::Count(figure), 1) << "it went back to the pool";
    EXPECT_EQ(BusElementAssistant::TotalPassenger(), 1);
    EXPECT_TRUE(log.Contains("no free seat"));
}

// The decision is made inside GetOnBus() and shows in isWalk at once, so no frame is run and the
// door is not used.
TEST_F(Passengers, AHesitantPassengerRefusesAboutOneTimeInThree) {
    BuildBusWithPath();
    PassengerBehaviour& p = Spawn({6.0f, 0.0f, 5.0f});
    p.isRandom = true;
    constexpr int kTries = 3000;
    int refused = 0;
    for (int i = 0; i < kTries; ++i) {
        p.GetOnBus();
        refused += !p.isWalk;
    }
    // The tolerance is 3000 / 30 = 100 refusals. At a chance near one in three the spread over
    // 3000 draws is about 26, so a correct build very rarely falls outside it.
    EXPECT_NEAR(refused, kTries * PassengerBehaviour::kRefusePercent / 100, kTries / 30);
    p.isRandom = false;
    for (int i = 0; i < 100; ++i) {
        p.GetOnBus();
        ASSERT_TRUE(p.isWalk) << "a decided passenger always goes";
    }
}

TEST_F(Passengers, AResumedDriveWithMoreThanTheNewBodySeatsSeatsWhatFitsAndSendsTheRestAway) {
    // Set before the bus is built, so that the seats are counted for this body.
    game::EasySaveManager::SetIsSDD(true);  // changed in the garage: 29 of 40 seats
    BuildBusWithPath();
    ASSERT_EQ(seats->Total(), 29);
    std::vector<PassengerBehaviour*> resumed;
    for (int i = 0; i < 32; ++i) resumed.push_back(&Spawn({0, 0, 0}));  // the drive was saved with 32 seated
    for (auto* p : resumed) p->SitOnBus();
    EXPECT_EQ(BusElementAssistant::TotalPassenger(), 29);
    EXPECT_EQ(std::count_if(resumed.begin(), resumed.end(), [this](auto* p) { return Seated(*p); }), 29);
    // 32 resumed passengers less 29 seats leaves 3, and those return to the pool instead of
    // staying in the scene.
    EXPECT_EQ(ObjectPool::Count(figure), 3);
    game::EasySaveManager::SetIsSDD(false);
}

TEST_F(Passengers, AFigurePlaysItsStatesByIndexAndKeepsWhatItPlaysForAnUnknownOne) {
    PassengerBehaviour& p = Spawn({0, 0, 0});
    auto& clips = *p.GetComponent<game::NPCAnimation>();
    const eng::Animator& a = *p.GetComponent<eng::Animator>();
    EXPECT_TRUE(a.GetCurrentState().IsName("Idle")) << "the default, played when enabled";
    clips.Play(PassengerBehaviour::kSitClip);
    EXPECT_TRUE(a.GetCurrentState().IsName("Sit"));
    // The list's size is the first index past its end, here 7. The request is logged and Sit keeps
    // playing.
    clips.Play(int32_t(clips.clipName.size()));
    EXPECT_TRUE(a.GetCurrentState().IsName("Sit"));
    EXPECT_TRUE(log.Contains("no animation 7"));
    clips.CrossFade(PassengerBehaviour::kClimbClip, 0.25f);
    // During the 0.25 second blend the target is the next state, not yet the current one.
    EXPECT_TRUE(a.GetNextState().IsName("Climb"));
}

// Adds three riders who are already seated and a gathering point for them to walk to once the trip
// ends.
class GettingOff : public Passengers {
protected:
    std::vector<PassengerBehaviour*> riders;
    PassengerWaypoint* gathering = nullptr;

    void SeatThree() {
        BuildBusWithPath();
        auto& point = eng::GameObject::Create("Gathering");
        point.transform().SetPosition({8.0f, 0.0f, 8.0f});
        gathering = &point.AddComponent<PassengerWaypoint>();
        // Set before any test ends the trip, since this is where the riders are sent when they get
        // off.
        GameManager::terminal = gathering;
        for (int i = 0; i < 3; ++i) {
            riders.push_back(&Spawn({0, 0, 0}));
            riders.back()->SitOnBus();  // as a resumed drive seats them
        }
        ASSERT_EQ(BusElementAssistant::TotalPassenger(), 3);
    }
    // The terminal is static and would otherwise keep referring to this test's gathering point.
    ~GettingOff() override { GameManager::terminal.reset(); }
};

TEST_F(GettingOff, ClosingTheTripResultSendsEveryoneStillWalkingBackToThePool) {
    SeatThree();
    GameManager::EndTrip();
    Advance(1.7);
    for (auto* p : riders) {
        EXPECT_TRUE(p->isDrop);
        EXPECT_EQ(p->gameObject().layer, 0) << "back on Default once up";
        const eng::Animator& a = *p->GetComponent<eng::Animator>();
        // Either state counts, because the blend from standing up into Walk may still be running
        // after 1.7 seconds.
        EXPECT_TRUE(a.GetCurrentState().IsName("Walk") || a.GetNextState().IsName("Walk")) << "it stands up and walks";
    }
    // The riders are still on their way here, so it is this event and not their arrival that
    // recycles them.
    game::UIManager::OnContinue.Invoke();
    for (auto* p : riders) EXPECT_FALSE(p->gameObject().activeInHierarchy());
    EXPECT_EQ(ObjectPool::Count(figure), 3);
    EXPECT_EQ(BusElementAssistant::TotalPassenger(), 3) << "getting off frees no seat";

    // Taken again, a figure stands waiting, dressed in one of its clothes.
    PassengerBehaviour& again = Spawn({5, 0, 5});
    EXPECT_FALSE(again.isWalk || again.isDrop || again.onBus());
    EXPECT_FALSE(again.col->enabled());
    EXPECT_FALSE(Walking(again));
    EXPECT_EQ(again.gameObject().layer, 0);
    // Materials are compared by address: the one worn must be an entry of the figure's own list,
    // not a copy of it.
    auto* worn = again.renderer->sharedMaterialPtr().get();
    EXPECT_TRUE(std::any_of(again.mat.begin(), again.mat.end(), [worn](const auto& m) { return m.get() == worn; }));
}

TEST_F(GettingOff, OnesThatReachTheGatheringPointLeaveOnceAndNotAgainOnContinue) {
    SeatThree();
    GameManager::EndTrip();
    ASSERT_TRUE(AdvanceUntil([&] { return ObjectPool::Count(figure) == 3; }, 40.0)) << "they walk down and away";
    game::UIManager::OnContinue.Invoke();  // a second recycle would destroy them
    // Runs a frame before counting, so that a late effect of the event would show in the pool.
    Frame();
    EXPECT_EQ(ObjectPool::Count(figure), 3);
    PassengerBehaviour& again = Spawn({5, 0, 5});
    // Comparing addresses proves that the pool handed back one of the three riders.
    EXPECT_TRUE(std::find(riders.begin(), riders.end(), &again) != riders.end()) << "reused, not made anew";
}

}  // namespace
