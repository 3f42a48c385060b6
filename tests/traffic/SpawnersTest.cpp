// Where cars appear: the spawn sphere's rhythm, its probe keeping a taken spot
// free, the zone spawner's spots and overlap test, the queue spawner's line,
// the crowd area, the bus's start point and the distance switch.
#include <memory>
#include <string>
#include <vector>

#include "core/BusFixture.h"
#include "core/EasySaveManager.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/SaveStore.h"
#include "traffic/AIManager.h"
#include "traffic/AISpawner.h"
#include "traffic/AISpawner2.h"
#include "traffic/AIWheelDrive.h"
#include "traffic/CheckDistance.h"
#include "traffic/CrowdArea.h"
#include "traffic/SpawnCheck.h"
#include "traffic/SpawnLayers.h"
#include "traffic/SpawnPlacement.h"
#include "traffic/SpawnPoint.h"
#include "traffic/SpawnSphere.h"
#include "traffic/TrafficLayers.h"
#include "traffic/Waypoint.h"

namespace {

using eng::Vector3;
using game::AIManager;
using game::AIWheelDrive;
using game::Waypoint;
using CarTemplate = eng::Prefab<AIWheelDrive>;

// The fixture gives the spawners a manager that can hand out three bare car templates, carrying
// nothing but the driver component, and its helpers lay out spots, things that block them and an
// idle probe. A test wires up one spawner, switches it on or calls it, lets simulated time run,
// and then counts the cars found in the scene. That count is compared with the manager's own
// tally, which tells whether a spawner went through the cap or round it.
class Spawning : public test::BusTest {
protected:
    // Owns the templates for the whole test, since the manager gets raw pointers to them. Each
    // sits behind its own unique_ptr, so growth of the vector does not move a template.
    std::vector<std::unique_ptr<CarTemplate>> cars;
    AIManager* manager = nullptr;

    Spawning() {
        game::SpawnLayers::Separate();
        for (int i = 0; i < 3; ++i)
            cars.push_back(std::make_unique<CarTemplate>("Bare car " + std::to_string(i), [](eng::GameObject& root) -> AIWheelDrive& {
                return root.AddComponent<AIWheelDrive>();
            }));
        manager = &eng::GameObject::Create("AIManager").AddComponent<AIManager>();
        for (const auto& c : cars) manager->ais.push_back(c.get());
    }
    // Leaves nextTargets empty: used alone it is a dead end, which the test of a spot without a
    // successor relies on.
    static Waypoint& Point(Vector3 at) {
        auto& o = eng::GameObject::Create("Lane");
        o.transform().SetPosition(at);
        return o.AddComponent<Waypoint>();
    }
    // A spot with a successor 10 m ahead (+z).
    static Waypoint& Spot(Vector3 at) {
        Waypoint& w = Point(at);
        // With the successor straight along +z, a car facing it has forward.z = 1, which the zone
        // test checks. The successor is itself a dead end.
        w.nextTargets = {&Point(at + Vector3(0, 0, 10))};
        return w;
    }
    // Searches the scene afresh at each call, so cars left from an earlier step of the same test
    // are counted too.
    static std::vector<AIWheelDrive*> Out() { return eng::Engine::Get().FindObjectsOfType<AIWheelDrive>(); }
    // Something that takes a spot: a body on the traffic layer.
    static eng::GameObject& Intruder(Vector3 at) {
        auto& o = eng::GameObject::Create("Intruder");
        o.layer = game::TrafficLayers::Car();
        o.transform().SetPosition(at);
        // Kinematic, so gravity and contacts leave it where the test puts it.
        o.AddComponent<eng::Rigidbody>().isKinematic = true;
        o.AddComponent<eng::BoxCollider>().size = {2, 2, 4};
        return o;
    }
    // Created inactive: the half second runs from activation, so a test can set the position and
    // waypoint first.
    static game::SpawnCheck& Probe() {
        auto& probe = eng::GameObject::Create("SpawnCheck", nullptr, false).AddComponent<game::SpawnCheck>();
        probe.mask = game::TrafficLayers::ObstacleMask();
        return probe;
    }
};

TEST_F(Spawning, PassesDrawnFromAnEmptyRangeKeepTheRhythmOfThree) {
    // The bounds fit a draw from 3 up to, but not including, the number of spots: 8 spots give 3
    // to 7, 4 spots leave only 3, and for 0, 1 or 3 the range is empty and 3 is the answer.
    for (size_t spots : {0u, 1u, 3u, 4u}) EXPECT_EQ(game::SpawnPlacement::Passes(spots), 3) << spots << " spots";
    for (int i = 0; i < 200; ++i) {
        const int k = game::SpawnPlacement::Passes(8);
        ASSERT_GE(k, 3);
        ASSERT_LE(k, 7);
    }
}

TEST_F(Spawning, TheSphereProbesOnceASecondInBurstsOfThreeAndAFreshStartGetsTraffic) {
    Waypoint& a = Spot({0, 0, 0});
    Waypoint& b = Spot({40, 0, 0});
    auto& sphere = eng::GameObject::Create("SpawnSphere").AddComponent<game::SpawnSphere>();
    sphere.checker = Probe();
    sphere.AddWaypoint(&a);
    sphere.AddWaypoint(&b);
    std::vector<double> sent;
    bool wasActive = false;
    // Probes fall at about 0, 1, 2, 6, 7 and 8 s after the first, and the next would come at 12 s,
    // so nine seconds hold two whole bursts.
    for (int f = 0; f < 60 * 9; ++f) {
        Frame();
        // The sphere reuses one probe, so a send shows as its change from idle to active. This
        // needs the probe to be idle for at least one frame between sends.
        const bool active = sphere.checker->gameObject().activeSelf();
        if (active && !wasActive) sent.push_back(eng::Time::timeAsDouble);
        wasActive = active;
    }
    // Must stop the test on a mismatch, because the lines below index into the list.
    ASSERT_EQ(sent.size(), 6u) << "three a burst, two bursts in 9 s";
    EXPECT_NEAR(sent[1] - sent[0], 1.0, 0.05);
    EXPECT_NEAR(sent[2] - sent[1], 1.0, 0.05);
    EXPECT_NEAR(sent[3] - sent[2], 4.0, 0.05) << "the next burst 4 s after the last probe";
    EXPECT_GE(Out().size(), 1u) << "cars appear with the stored (default) quality, no announcement needed";
    EXPECT_EQ(manager->spawnedAI, int32_t(Out().size()));
}

TEST_F(Spawning, AColliderEnteringTheProbeBeforeHalfASecondKeepsTheCarAwayAfterItDoesNot) {
    struct Case {
        double enterAt;
        size_t cars;
    };
    // The two times lie on either side of the half second at which the probe places its car.
    for (const Case c : {Case{0.4, 0}, Case{0.6, 1}}) {
        // Puts the cases at x = 400 and x = 600, far enough apart that the first intruder cannot
        // block the second spot.
        Waypoint& at = Spot({c.enterAt * 1000, 0, 0});
        game::SpawnCheck& probe = Probe();
        probe.transform().SetPosition(at.transform().position());
        probe.waypoint = &at;
        // Waits 60 m off, outside the probe, so that the later jump is a real entry.
        eng::GameObject& intruder = Intruder(at.transform().position() + Vector3(0, 1, 60));
        const size_t before = Out().size();
        probe.gameObject().SetActive(true);
        Advance(c.enterAt);
        intruder.transform().SetPosition(at.transform().position() + Vector3(0, 1, 0));
        // Carries the first case from 0.4 s to 0.7 s, past the moment a car would have appeared.
        Advance(0.3);
        EXPECT_EQ(Out().size() - before, c.cars) << "entering at " << c.enterAt << " s";
        EXPECT_FALSE(probe.gameObject().activeSelf()) << "idle again either way";
    }
}

TEST_F(Spawning, TheProbeSeesNeitherTheRoadNorLaneMarkersButACarAlreadyThere) {
    auto& road = eng::GameObject::Create("Road");
    road.AddComponent<eng::BoxCollider>().size = {50, 1, 50};
    // The box is 1 m thick, so its top lies at y = 0, level with the spot, where the probe would
    // touch it if its mask let the road through.
    road.transform().SetPosition({0, -0.5f, 0});
    Waypoint& free = Spot({0, 0, 0});
    game::SpawnLayers::AddMarkers({&free, &Spot({10, 0, 0})});
    game::SpawnCheck& probe = Probe();
    probe.waypoint = &free;
    probe.gameObject().SetActive(true);
    Advance(0.6);
    ASSERT_EQ(Out().size(), 1u) << "road and lane markers leave the spot free";

    Waypoint& taken = Spot({0, 0, 100});
    Intruder({0, 1, 100});
    // The probe went idle after its first run, so it can be moved and switched on again, as the
    // sphere does with its own.
    probe.transform().SetPosition({0, 0, 100});
    probe.waypoint = &taken;
    probe.gameObject().SetActive(true);
    Advance(0.6);
    // Still the one car from the free spot; the second run added none.
    EXPECT_EQ(Out().size(), 1u) << "a car already inside counts as entering";
}

TEST_F(Spawning, ASpotWithoutASuccessorGetsNoCarAndCostsNoCount) {
    Waypoint& end = Point({0, 0, 0});
    game::SpawnCheck& probe = Probe();
    probe.waypoint = &end;
    probe.gameObject().SetActive(true);
    Advance(0.6);
    auto& crowd = eng::GameObject::Create("Crowd").AddComponent<game::CrowdArea>();
    crowd.spawnPoint = &end;
    crowd.Populate();
    Advance(8.0);
    EXPECT_TRUE(Out().empty());
    EXPECT_EQ(manager->spawnedAI, 0);
}

TEST_F(Spawning, TheZoneUsesEachSpotOnceACycleAndSkipsOccupiedOnesWithALogLine) {
    auto& zone = eng::GameObject::Create("Zone").AddComponent<game::AISpawner>();
    zone.mask = game::TrafficLayers::ObstacleMask();
    // Spots 30 m apart keep a car on one from counting as an overlap at the next, so the intruder
    // is the sole cause of a skip.
    for (int i = 0; i < 6; ++i) zone.wp.emplace_back(&Spot({float(i) * 30.0f, 0, 0}));
    Intruder({3, 0, 0});  // within 5 m of the first spot
    zone.Spawn();
    Advance(12.0);
    const std::vector<AIWheelDrive*> out = Out();
    // At least three passes run and a single spot is taken, so no more than one pass is lost.
    EXPECT_GE(out.size(), 2u);
    EXPECT_EQ(manager->spawnedAI, int32_t(out.size()));
    for (AIWheelDrive* car : out) {
        EXPECT_GT(eng::Distance(car->transform().position(), {0, 0, 0}), 5.0f) << "not on the occupied spot";
        for (AIWheelDrive* other : out) {
            if (other == car) continue;
            EXPECT_GT(eng::Distance(car->transform().position(), other->transform().position()), 5.0f);
        }
        ASSERT_NE(car->waypoint.get(), nullptr);
        EXPECT_NEAR(car->transform().forward().z, 1.0f, 1e-3f) << "facing its successor";
    }
    // Every pass either puts a car or logs its spot as taken: 3..5 of them for 6 spots.
    const size_t passes = out.size() + log.Count(game::AISpawner::kOverlap);
    EXPECT_GE(passes, 3u);
    EXPECT_LE(passes, 5u);
    // wpBackup keeps the spots not yet drawn: 3 passes leave 3 of the 6, and 5 passes leave 1.
    EXPECT_EQ(zone.wpBackup.size(), 6u - passes) << "each spot drawn once a cycle";
}

TEST_F(Spawning, TheQueueLinesUpUncountedCarsFacingTheirTargetsInOneFrame) {
    auto& queue = eng::GameObject::Create("Queue").AddComponent<game::AISpawner2>();
    for (int i = 0; i < 3; ++i) {
        auto& p = eng::GameObject::Create("CrowdPoint").AddComponent<game::CrowdPoint>();
        p.transform().SetPosition({0, 0, float(i) * -8.0f});
        // The target is 10 m along +x at the same z as its point, so a car facing it has forward.x
        // = 1.
        p.target = &Point({10, 0, float(i) * -8.0f});
        queue.cp.emplace_back(p);
    }
    // With no room under the cap, a car that asked the manager for a place would be refused.
    manager->maxAI = 0;
    queue.Populate();
    EXPECT_TRUE(log.Contains(game::AISpawner2::kPopulate));
    // No frame runs between Populate and this search, so the cars must exist when the call
    // returns.
    const std::vector<AIWheelDrive*> out = Out();
    ASSERT_EQ(out.size(), 3u) << "not held by the cap";
    EXPECT_EQ(manager->spawnedAI, 0);
    for (AIWheelDrive* car : out) {
        EXPECT_NEAR(car->transform().forward().x, 1.0f, 1e-3f);
        // Points are 8 m apart in z, so a car given a neighbour's target would be off by at least
        // 8.
        EXPECT_NEAR(car->waypoint->transform().position().z, car->transform().position().z, 1e-3f);
    }
}

TEST_F(Spawning, TheBusStartsAtItsTerminalsStartPointUnlessAnotherOrASavedDriveHoldsIt) {
    BuildBus();
    game::EasySaveManager::SetStart_Location("PuloGadung");
    struct Case {
        const char* location;
        bool saved;
        bool moves;
    };
    for (const Case c : {Case{"KampungRambutan", false, false}, Case{"PuloGadung", true, false},
                         Case{"PuloGadung", false, true}}) {
        // Back to the origin, so a move made in one case cannot pass for a move in the next.
        busObject->transform().SetPosition({0, 0, 0});
        if (c.saved) game::EasySaveManager::SetLastPosition({5, 0, 5});
        // Inactive until its location is set, because the point acts on being enabled.
        auto& o = eng::GameObject::Create("Start", nullptr, false);
        o.transform().SetPosition({100, 0, 200});
        o.AddComponent<game::SpawnPoint>().location = c.location;
        o.SetActive(true);
        EXPECT_EQ(eng::Distance(busObject->transform().position(), {100, 0, 200}) < 0.01f, c.moves)
            << c.location << (c.saved ? " with a saved drive" : "");
        // Without this the saved position would also hold the bus in the last case, the one where
        // it has to move.
        if (c.saved) eng::StoreFile::Default().save().Delete(game::EasySaveManager::LAST_POS);
    }
    EXPECT_EQ(game::EasySaveManager::Start_Location(), "PuloGadung");
    EXPECT_TRUE(game::BusElementAssistant::IsSpawned);
}

TEST_F(Spawning, TheDistanceSwitchMeasuresWhileSeenAndExactlyAtTheThresholdIsFar) {
    auto& camObject = eng::GameObject::Create("Main Camera");
    camObject.tag = "MainCamera";
    camObject.AddComponent<eng::Camera>();
    auto& o = eng::GameObject::Create("Switch");
    o.transform().SetPosition({0, 0, 100});
    auto& r = o.AddComponent<eng::MeshRenderer>();
    r.mesh = eng::Mesh::Box();
    auto& shown = eng::GameObject::Create("Shown");
    auto& check = o.AddComponent<game::CheckDistance>();
    check.obj = shown;
    int near = 0, far = 0;
    check.OnNear.AddListener([&] { ++near; });
    check.OnFar.AddListener([&] { ++far; });
    Frame();
    Frame();
    EXPECT_EQ(far, 1) << "seen: measured at once; 100 m from a threshold of 100 is far";
    EXPECT_FALSE(shown.activeSelf());

    // Now 99.5 m away, just under the threshold.
    camObject.transform().SetPosition({0, 0, 0.5f});
    Advance(1.05);
    EXPECT_EQ(near, 1) << "then every second";
    EXPECT_TRUE(shown.activeSelf());

    camObject.transform().SetRotation(eng::Quat::Euler(0, 180, 0));  // looking away
    Frame();
    // Taken after the turning frame, so a measurement made during that frame does not count
    // against the three unseen seconds.
    const int measured = near + far;
    Advance(3.0);
    EXPECT_EQ(near + far, measured) << "unseen: no measuring";
}

}  // namespace
