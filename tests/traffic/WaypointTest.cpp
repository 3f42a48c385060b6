// The waypoint graph: successors drawn at random, the spawn sphere's
// candidate list kept by the waypoints as volumes pass over them, and
// re-route points telling a bus where to go.
#include <array>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"
#include "traffic/SpawnSphere.h"
#include "traffic/Waypoint.h"
#include "traffic/WaypointAlter.h"
#include "traffic/WaypointReceiver.h"

namespace {

using game::SpawnSphere;
using game::Waypoint;

// Each test runs against a fresh SpawnSphere that the constructor creates on its own GameObject;
// `sphere` is a borrowed pointer to that component. The helpers place waypoints and trigger
// volumes in the scene, and the tests then read the sphere's `wp` list directly.
class Waypoints : public test::EngineTest {
protected:
    SpawnSphere* sphere = nullptr;

    Waypoints() { sphere = &eng::GameObject::Create("SpawnSphere").AddComponent<SpawnSphere>(); }

    static Waypoint& Make(const char* name, eng::Vector3 at = eng::Vec::zero) {
        auto& o = eng::GameObject::Create(name);
        o.transform().SetPosition(at);
        return o.AddComponent<Waypoint>();
    }
    // The box is 4 units on a side, so it reaches 2 units from its centre along each axis. Against
    // a marker of radius 0.5 at the origin, a volume 30 or more units away is well clear, while
    // one within a unit or so overlaps it.
    static eng::BoxCollider& Volume(const char* tag, eng::Vector3 at) {
        auto& o = eng::GameObject::Create(tag);
        o.tag = tag;
        o.transform().SetPosition(at);
        o.AddComponent<eng::Rigidbody>().isKinematic = true;  // carried by a moving spawner, as in a city
        auto& box = o.AddComponent<eng::BoxCollider>();
        box.isTrigger = true;
        box.size = {4.0f, 4.0f, 4.0f};
        return box;
    }
    // Counts entries instead of asking whether one is present, because the list may hold the same
    // waypoint more than once. Each comparison adds 0 or 1.
    int Occurrences(const Waypoint& w) const {
        int n = 0;
        for (const auto& entry : sphere->wp) n += entry.get() == &w;
        return n;
    }
};

TEST_F(Waypoints, NextDrawsEachSuccessorEvenlyAnewAtEveryRead) {
    Waypoint& end = Make("End");
    EXPECT_EQ(end.Next(), nullptr) << "a dead end";
    Waypoint& single = Make("Single");
    single.nextTargets = {&end};
    for (int i = 0; i < 100; ++i) ASSERT_EQ(single.Next(), &end);

    Waypoint& fork = Make("Fork");
    std::array<Waypoint*, 3> ways = {&Make("A"), &Make("B"), &Make("C")};
    for (Waypoint* w : ways) fork.nextTargets.emplace_back(w);
    // Each of three ways should come up about 10000 times in 30000 reads. The tolerance of 600 is
    // over seven standard deviations (about 82), so an even random draw practically never fails by
    // chance.
    constexpr int kReads = 30000;
    std::array<int, 3> drawn{};
    int repeats = 0;
    Waypoint* last = nullptr;
    for (int i = 0; i < kReads; ++i) {
        Waypoint* w = fork.Next();
        for (size_t k = 0; k < ways.size(); ++k) drawn[k] += w == ways[k];
        // Counts a draw equal to the one before it. Taking the ways strictly in turn would also
        // give even totals, but no repeats at all; independent draws repeat about one time in
        // three.
        repeats += w == last;
        last = w;
    }
    for (int n : drawn) EXPECT_NEAR(n, kReads / 3, kReads / 50);
    EXPECT_NEAR(repeats, kReads / 3, kReads / 50) << "each read independent of the one before";
}

TEST_F(Waypoints, TheCandidateListKeepsTheFourNewestAndLosesOnlyAFirstOccurrence) {
    std::vector<Waypoint*> w;
    for (const char* name : {"W0", "W1", "W2", "W3", "W4"}) w.push_back(&Make(name));
    // Five go into a list that holds four, so adding W4 pushes W0 out and leaves W1 W2 W3 W4.
    for (Waypoint* p : w) sphere->AddWaypoint(p);
    ASSERT_EQ(sphere->wp.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(sphere->wp[i].get(), w[i + 1]) << "oldest dropped";

    // The list is full again, so this add drops W1 before W2 appears a second time. Removing W2
    // then leaves W3 W4 W2; had the last occurrence gone instead, W2 would still stand at index 0.
    sphere->AddWaypoint(w[2]);  // W2 W3 W4 W2
    sphere->RemoveWaypoint(w[2]);
    ASSERT_EQ(sphere->wp.size(), 3u);
    EXPECT_EQ(sphere->wp[0].get(), w[3]);
    EXPECT_EQ(sphere->wp[2].get(), w[2]) << "only the first occurrence goes";
    sphere->RemoveWaypoint(w[0]);
    EXPECT_EQ(sphere->wp.size(), 3u) << "removing one not listed changes nothing";
}

TEST_F(Waypoints, VolumesPassingOverAWaypointAddAndRemoveItByTag) {
    Waypoint& w = Make("Lane", {0, 0, 0});
    auto& marker = w.gameObject().AddComponent<eng::SphereCollider>();
    marker.isTrigger = true;
    marker.radius = 0.5f;
    eng::BoxCollider& near1 = Volume(Waypoint::kAddTag, {30, 0, 0});
    eng::BoxCollider& near2 = Volume(Waypoint::kAddTag, {60, 0, 0});
    eng::BoxCollider& other = Volume("Player", {90, 0, 0});
    // Runs a frame while all three volumes are still far off, so the overlaps checked below begin
    // with the moves that follow. The sphere must be the shared Instance before any counts on its
    // list mean anything.
    Frame();
    ASSERT_EQ(SpawnSphere::Instance.get(), sphere);

    // Two "AddWaypoint" volumes over it at once: it stands in the list twice.
    near1.transform().SetPosition({0, 0, 0});
    // The boxes are offset by one unit in z but both still enclose the marker: this one spans z
    // from -1 to 3, the "Player" one from -3 to 1.
    near2.transform().SetPosition({0, 0, 1});
    other.transform().SetPosition({0, 0, -1});
    Advance(0.1);
    EXPECT_EQ(Occurrences(w), 2);
    near1.transform().SetPosition({30, 0, 0});  // one leaves: one occurrence goes
    Advance(0.1);
    EXPECT_EQ(Occurrences(w), 1);
    other.transform().SetPosition({90, 0, 0});
    Advance(0.1);
    EXPECT_EQ(Occurrences(w), 1) << "other tags are ignored";

    // This box spans z from -3.5 to 0.5 and so covers the marker, while near2 still overlaps it.
    // The count falls from 1 to 0 and stays there: an add volume that merely remains in place does
    // not list the waypoint again.
    Volume(Waypoint::kRemoveTag, {0, 0, -1.5f});
    Advance(0.1);
    EXPECT_EQ(Occurrences(w), 0) << "a \"RemoveWaypoint\" volume takes it off";
}

// Keeps every waypoint it is given, in order, so a test can tell a missing call from a repeated
// one.
struct Follower : eng::Component, game::WaypointReceiver {
    std::vector<Waypoint*> told;
    void SetWaypoint(Waypoint* waypoint) override { told.push_back(waypoint); }
};

TEST_F(Waypoints, AReroutePointTellsTheEnteringCollidersObjectAndBelowButNotTheCarAbove) {
    Waypoint& detour = Make("Detour");
    auto& point = eng::GameObject::Create("Reroute").AddComponent<game::WaypointAlter>();
    point.alterWaypoint = &detour;

    // Three listeners sit at three levels: TrafficBus, then Body with the collider and the bus
    // tag, then Mirror below it. The tag is set on the collider's own object, not on the car at
    // the top.
    auto& car = eng::GameObject::Create("TrafficBus");
    Follower& driver = car.AddComponent<Follower>();
    auto& body = eng::GameObject::Create("Body", &car.transform());
    body.tag = game::WaypointAlter::kBusTag;
    auto& shell = body.AddComponent<eng::BoxCollider>();
    Follower& onBody = body.AddComponent<Follower>();
    auto& mirror = eng::GameObject::Create("Mirror", &body.transform());
    Follower& below = mirror.AddComponent<Follower>();

    // Called directly, so neither a physics step nor a real overlap is needed.
    point.OnTriggerEnter(shell);
    EXPECT_TRUE(driver.told.empty()) << "the car above the collider does not hear it";
    EXPECT_EQ(onBody.told, std::vector<Waypoint*>{&detour});
    EXPECT_EQ(below.told, std::vector<Waypoint*>{&detour});

    // The same collider enters again under another tag; the count staying at 1 shows that the tag
    // is checked on each entry.
    body.tag = "Player";
    point.OnTriggerEnter(shell);
    EXPECT_EQ(onBody.told.size(), 1u) << "only buses are re-routed";
}

}  // namespace
