// What the city builder makes of a map: the small test town has every feature
// kind, a junction where lanes must lead on to the other road, and a raised
// one-way loop; Jakarta must build whole and be drivable by the built-in driver.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "core/BusElementAssistant.h"
#include "core/TeloletGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentKinds.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WaypointsContainer.h"
#include "scenes/Autopilot.h"
#include "scenes/CityScene.h"
#include "scenes/SceneKinds.h"
#include "scenes/SceneNames.h"
#include "support/GameFixture.h"
#include "traffic/Waypoint.h"
#include "world/map/FeatureKinds.h"
#include "world/map/MapFile.h"
#include "world/map/MapMarker.h"
#include "world/models/StreetModels.h"

namespace {

using game::map::MapFile;
using game::map::MapMarker;

// Builds cities from map files and checks the resulting scenes, the Jakarta map data itself and a
// long unattended drive through that city. CityBuild registers the small town as a staged scene;
// its tests load it and then look objects up under the city root by feature id or by group name.
// What they expect comes largely from reading the same map file a second time, so scene and file
// are compared with each other. The Jakarta test reads data only and builds no scene, while
// JakartaDrive switches the global autopilot on before loading and steps frames until the bus has
// had time to travel, stop and take passengers on.
constexpr const char* kTestTown = "TestTown";

// Registering the builder does not build anything; the map is read when LoadScene runs the lambda.
// Feature and TreeHash dereference the city root straight away, so they may be called only once a
// city has been loaded.
class CityBuild : public test::GameTest {
protected:
    CityBuild() {
        scenes::RegisterKinds();
        eng::SceneManager::RegisterStaged(kTestTown, [](eng::Scene& scene) {
            return scenes::BuildCityScene(scene, MapFile::PathOf(kTestTown));
        });
    }

    // A failed ASSERT leaves only this helper, not the test that called it, so the checks after a
    // failed load still run.
    void Load(const char* scene) {
        ASSERT_TRUE(eng::SceneManager::LoadScene(scene));
        Frame();
    }

    // Returns null when no marker carries the id. The lamp and tree check relies on that, so a
    // missing feature must stay a null result and not become a failure in here.
    static eng::GameObject* Feature(const std::string& id) {
        for (MapMarker* m : eng::GameObject::Find(scenes::kCityRootName)->GetComponentsInChildren<MapMarker>(true))
            if (m->featureId == id) return &m->gameObject();
        return nullptr;
    }

    // A missing city or group gives an empty list, over which a loop of checks would pass without
    // testing a thing. Callers therefore need a check of their own that points were found.
    static std::vector<game::Waypoint*> Points(const char* group) {
        eng::GameObject* city = eng::GameObject::Find(scenes::kCityRootName);
        eng::Transform* t = city ? city->transform().Find(group) : nullptr;
        return t ? t->gameObject().GetComponentsInChildren<game::Waypoint>(true) : std::vector<game::Waypoint*>{};
    }

    // Everything that makes the scene what it is: names, tags, poses, components and their fields.
    static size_t TreeHash() {
        std::ostringstream out;
        // Together with std::fixed below this gives four decimals, so positions of 1.00001 and
        // 1.00004 both print as 1.0000 and float noise of that size does not change the hash.
        out.precision(4);
        std::function<void(const eng::GameObject&)> walk = [&](const eng::GameObject& o) {
            const eng::Vector3 p = o.transform().position();
            const eng::Vector3 r = o.transform().eulerAngles();
            // Only the y angle of this rotation is written out.
            out << o.name << '|' << o.tag << '|' << o.layer << '|' << std::fixed << p.x << ',' << p.y << ',' << p.z
                << '|' << r.y << '|';
            for (const auto& c : o.components()) {
                // The type name's spelling depends on the compiler but stays the same within a
                // run, which is enough because hashes are compared only inside one test. A
                // component with no registered kind adds just this name, without fields.
                out << typeid(*c).name();
                if (eng::ComponentKinds::KindOf(*c)) out << eng::ComponentKinds::Write(*c).dump();
                // Successors are written by position because the objects are created anew on each
                // load, and their addresses would differ between two equal scenes.
                if (const auto* w = dynamic_cast<const game::Waypoint*>(c.get()))
                    for (const auto& n : w->nextTargets) out << '>' << n->transform().position().x << ',' << n->transform().position().z;
                out << ';';
            }
            out << '\n';
            // Children are walked depth first in sibling order, so the same children in a
            // different order give a different hash.
            for (int i = 0; i < o.transform().childCount(); ++i) walk(o.transform().GetChild(i)->gameObject());
        };
        walk(*eng::GameObject::Find(scenes::kCityRootName));
        return std::hash<std::string>{}(out.str());
    }
};

TEST_F(CityBuild, EveryFeatureKindStandsWithItsValuesModelAndZones) {
    Load(kTestTown);
    // A second, separate read of the file supplies the expected values for the built objects.
    const MapFile file = MapFile::Load(MapFile::PathOf(kTestTown));
    ASSERT_TRUE(file.ok());
    std::set<std::string> kinds;
    for (const auto& f : file.map.features) {
        SCOPED_TRACE(f.id);
        eng::GameObject* o = Feature(f.id);
        // Skipping here also keeps these two kinds out of the set, which is why the count after
        // the loop subtracts 2.
        if (f.kind == "streetLamp" || f.kind == "tree") {
            EXPECT_EQ(o, nullptr) << "lamps and trees are drawn with the city's ground";
            continue;
        }
        ASSERT_NE(o, nullptr);
        kinds.insert(f.kind);
        EXPECT_EQ(o->tag, f.kind);
        EXPECT_LT(eng::Distance(o->transform().position(), f.position), 1e-3f);
        const MapMarker& marker = *o->GetComponent<MapMarker>();
        EXPECT_EQ(marker.featureKind, f.kind);
        EXPECT_EQ(marker.jsonPath, f.jsonPath);
        // Values as written win; the rest carry their kind's defaults.
        for (const auto& v : game::map::FeatureKinds::Find(f.kind)->values)
            EXPECT_EQ(marker.data[v.key], f.data.contains(v.key) ? f.data[v.key] : v.defaultValue) << v.key;
    }
    // A kind newly added to FeatureKinds makes this fail until the test town contains a feature of
    // it.
    EXPECT_EQ(kinds.size(), game::map::FeatureKinds::All().size() - 2) << "the test town has every kind";

    // In these calls the second argument differs from the expected value, for example 0 against 3
    // spots or -1 against phase 1, so getting it back would fail the check.
    EXPECT_EQ(Feature("halte")->GetComponent<MapMarker>()->Get<int>("spots", 0), 3);
    EXPECT_EQ(Feature("halte")->GetComponent<MapMarker>()->Get<std::string>("boardingSide", ""), "left");
    EXPECT_EQ(Feature("terminal")->GetComponent<MapMarker>()->Get<std::string>("code", ""), "TestTown");
    EXPECT_EQ(Feature("town")->GetComponent<MapMarker>()->Get<std::string>("scene", ""), "Bandung");
    EXPECT_EQ(Feature("light-west")->GetComponent<MapMarker>()->Get<int>("phase", -1), 1);

    using game::models::StreetKind;
    using game::models::StreetModels;
    const std::pair<const char*, StreetKind> models[] = {{"halte", StreetKind::BusStop}, {"terminal", StreetKind::Terminal},
                                                         {"spbu", StreetKind::FuelStation}, {"toll", StreetKind::TollGate},
                                                         {"light-south", StreetKind::TrafficLight}, {"rail", StreetKind::RailwayBarrier}};
    for (const auto& [id, kind] : models) EXPECT_TRUE(Feature(id)->transform().Find(StreetModels::Name(kind))) << id;

    // The zones the bus drives into are triggers on the road, not on the pavement.
    for (const char* id : {"halte", "terminal", "checkpoint", "spbu", "toll", "rail", "bocah", "spawn", "queue", "crowd",
                           "offer", "town", "tutorial"}) {
        SCOPED_TRACE(id);
        eng::Transform* zone = Feature(id)->transform().Find("Zone");
        ASSERT_TRUE(zone);
        const auto* box = zone->gameObject().GetComponent<eng::BoxCollider>();
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->isTrigger);
    }
    const eng::Vector3 bay = Feature("halte")->transform().Find("Zone")->position();
    EXPECT_NEAR(bay.x, -5.25f, 0.01f) << "the stop's bay is the kerb-side lane of the road's direction";
    EXPECT_TRUE(Feature("light-south")->transform().Find("RedZone"));
    // The entry detector hangs under the red zone and so is switched on and off with it, while the
    // exit detector hangs directly under the light and does not depend on the zone.
    EXPECT_TRUE(Feature("light-south")->transform().Find("RedZone/TicketEntry"));
    EXPECT_TRUE(Feature("light-south")->transform().Find("TicketExit"));
    EXPECT_TRUE(Feature("light-south")->transform().Find("TilangSpot"));
    EXPECT_TRUE(Feature("terminal")->transform().Find("Gathering"));
    ASSERT_TRUE(Feature("rail")->transform().Find("Track"));
    const eng::Transform& track = *Feature("rail")->transform().Find("Track");
    ASSERT_TRUE(track.Find("RightSide") && track.Find("LeftSide"));
    // The distance is taken between world positions, so the result does not depend on which way
    // the crossing is turned.
    EXPECT_NEAR(eng::Distance(track.Find("RightSide")->position(), track.Find("LeftSide")->position()), 300.0f, 0.01f)
        << "the track runs its length through the crossing";
    EXPECT_FALSE(Feature("start")->transform().Find("Zone")) << "a start point is a place, not a zone";
    // The crowd's zone holds the group that chants for the bus, its children beside the road.
    const auto* group = Feature("bocah")->transform().Find("Zone")->gameObject().GetComponent<game::TeloletGroup>();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->crowd.size(), static_cast<size_t>(Feature("bocah")->GetComponent<MapMarker>()->Get<int>("children", 0)));
    EXPECT_TRUE(group->audio && group->audio->clip == "Bocah_Chant");
    // Exactly one listener is expected; hooking the event up twice during the build would give 2.
    EXPECT_EQ(group->OnPlayerEnter.GetPersistentEventCount(), 1u);

    // The ground under the whole map is solid with its top at y = 0.
    eng::Transform* ground = eng::GameObject::Find(scenes::kCityRootName)->transform().Find("Ground");
    ASSERT_TRUE(ground);
    const auto* solid = ground->gameObject().GetComponent<eng::BoxCollider>();
    ASSERT_TRUE(solid);
    EXPECT_FALSE(solid->isTrigger);
    // Centre plus half the height is the box's top face: a box 2 m high has to be centred at y =
    // -1.
    EXPECT_NEAR(solid->center.y + solid->size.y * 0.5f, 0.0f, 1e-5f);
    EXPECT_GT(solid->size.x, 400.0f);
}

TEST_F(CityBuild, LanesLeadOnAcrossTheJunctionAndNeverEnd) {
    Load(kTestTown);
    const auto lanes = Points("Lanes");
    ASSERT_FALSE(lanes.empty());
    int turnsOntoTheCrossStreet = 0;
    for (game::Waypoint* w : lanes) {
        // This has to stop the test, since the second loop takes the front of the same list.
        ASSERT_FALSE(w->nextTargets.empty()) << "a dead end at " << w->transform().position().x << ", "
                                             << w->transform().position().z;
        // Example: a point at (-1.75, -9) with a successor at (-9, 2) counts as a turn. A
        // successor straight ahead at (-1.75, 9) does not, being neither within 4 m of the cross
        // street's centre line nor more than 7.5 m to the side.
        const eng::Vector3 p = w->transform().position();
        // Coming up "main" (x < 0, traffic keeps left) to the centre...
        if (p.x < 0.0f && p.x > -7.0f && p.z < 0.0f && p.z > -12.0f)
            for (const auto& next : w->nextTargets)
                // ...a successor lies on "cross", beyond the junction.
                if (std::fabs(next->transform().position().z) < 4.0f && std::fabs(next->transform().position().x) > 7.5f)
                    ++turnsOntoTheCrossStreet;
    }
    EXPECT_GT(turnsOntoTheCrossStreet, 0);
    // Cars heading north keep left: every lane point of "main" south of the junction heading north lies west of it.
    for (game::Waypoint* w : lanes) {
        const eng::Vector3 p = w->transform().position();
        // Keeps points within 8 m of the centre line and between z = -180 and -20, away from the
        // junction, where lanes bend and a heading says nothing about the side.
        if (std::fabs(p.x) > 8.0f || p.z > -20.0f || p.z < -180.0f) continue;
        // The heading is read from the first successor alone. From z = -100 to -90 gives to.z =
        // 10, so x must be negative; steps of 1 m or less along z are not judged.
        const eng::Vector3 to = w->nextTargets.front()->transform().position() - p;
        if (to.z > 1.0f) {
            EXPECT_LT(p.x, 0.0f);
        }
        if (to.z < -1.0f) {
            EXPECT_GT(p.x, 0.0f);
        }
    }
    // The passengers' paths: the stop's three waiting places, joined to the pavement.
    int waiting = 0;
    const eng::Vector3 stop = Feature("halte")->transform().position();
    for (game::Waypoint* w : Points("WalkingPaths"))
        if (eng::Distance(w->transform().position(), stop) < 2.0f) {
            ++waiting;
            EXPECT_FALSE(w->nextTargets.empty());
        }
    // Matches the stop's "spots" value of 3. A missing WalkingPaths group would leave the count at
    // 0 and fail here too.
    EXPECT_EQ(waiting, 3);
}

TEST_F(CityBuild, TheSameFileBuildsTheSameScene) {
    Load(kTestTown);
    const size_t first = TreeHash();
    // Loading another scene in between makes the second town a fresh build, not a second look at
    // the first one.
    ASSERT_TRUE(eng::SceneManager::LoadScene(scenes::kShowroomScene));
    Frame();
    Load(kTestTown);
    EXPECT_EQ(TreeHash(), first);
}

TEST_F(CityBuild, ABrokenMapIsRefusedWithItsProblemsAndTheDriveGoesOn) {
    const std::string broken = (dataDir.path() / "broken.json").string();
    {
        std::ofstream out(broken);
        // Two separate mistakes: the road names a node "b" that is not in the list, and a key is
        // misspelt. Both must be logged, so reading has to go on after the first problem. Indexes
        // in the logged paths start at 0, so /roads/0/nodes/1 is the first road's second node.
        out << R"({"name": "Broken", "nodes": [{"id": "a", "position": [0, 0, 0]}],
                  "roads": [{"id": "r", "nodes": ["a", "b"], "widht": 7}]})";
    }
    // The path is captured by value so that the stored builder does not depend on this local
    // string.
    eng::SceneManager::RegisterStaged("Broken", [broken](eng::Scene& s) { return scenes::BuildCityScene(s, broken); });
    // Load also asserts that LoadScene succeeds: a refused map still yields a scene.
    Load("Broken");
    Frame();
    EXPECT_TRUE(log.Contains("/roads/0/nodes/1: no node \"b\""));
    EXPECT_TRUE(log.Contains("/roads/0/widht: unknown key"));
    EXPECT_TRUE(log.Contains("is not built; a plain ground is laid"));
    ASSERT_TRUE(eng::GameObject::Find("Ground"));
    EXPECT_TRUE(eng::GameObject::Find("Ground")->GetComponent<eng::BoxCollider>());
}

TEST(Jakarta, TheMapIsCleanAndHasWhatACityNeeds) {
    const MapFile file = MapFile::Load(MapFile::PathOf(scenes::kJakartaScene));
    std::string problems;
    for (const auto& p : file.problems) problems += p.Line() + "\n";
    ASSERT_TRUE(file.ok()) << problems;
    EXPECT_EQ(file.map.name, scenes::kJakartaScene);
    std::map<std::string, int> count;
    std::set<std::string> codes, locations;
    for (const auto& f : file.map.features) {
        // A kind that does not occur reads as 0 from the map, so the checks below fail with a
        // count instead of throwing.
        ++count[f.kind];
        if (f.kind == "terminal") codes.insert(f.data["code"].get<std::string>());
        if (f.kind == "startPoint") locations.insert(f.data["location"].get<std::string>());
    }
    EXPECT_GE(count["terminal"], 2);
    EXPECT_EQ(count["busStop"], 11);
    EXPECT_GE(count["checkpoint"], 10);
    for (const char* kind : {"fuelStation", "tollGate", "trafficLight", "railwayCrossing", "teloletCrowd", "spawnZone",
                             "startPoint", "townDetector"})
        EXPECT_GE(count[kind], 1) << kind;
    // The set drops duplicates: two terminals sharing a code would leave 1 code against a count of
    // 2.
    EXPECT_EQ(codes.size(), static_cast<size_t>(count["terminal"])) << "each terminal ends trips from the others";
    // Checked in one direction only; a start point may name a location that is no terminal's code.
    for (const std::string& code : codes) EXPECT_TRUE(locations.count(code)) << code << " has its start point";
    bool flyover = false;
    for (const auto& r : file.map.roads)
        for (const auto& p : r.points) flyover = flyover || p.y > 5.0f;
    EXPECT_TRUE(flyover);
    std::set<game::map::BlockKind> blockKinds;
    for (const auto& b : file.map.blocks) blockKinds.insert(b.kind);
    EXPECT_EQ(blockKinds.size(), 6u) << "blocks of every kind";
}

// The autopilot flag is global. It is set before the scene loads and cleared in the destructor,
// which runs even after a failed ASSERT, so later tests in the same process do not inherit it.
class JakartaDrive : public test::GameTest {
protected:
    JakartaDrive() { scenes::autopilot = true; }
    ~JakartaDrive() override { scenes::autopilot = false; }
};

TEST_F(JakartaDrive, TheBusStartsAtTheStartPointAndTheBuiltInDriverDrivesTheLanes) {
    ASSERT_TRUE(eng::SceneManager::LoadScene(scenes::kFirstScene));
    Frame();
    ASSERT_TRUE(game::BusElementAssistant::_Instance);
    eng::GameObject& bus = game::BusElementAssistant::_Instance->gameObject();
    const eng::Vector3 start = bus.transform().position();
    const MapFile file = MapFile::Load(MapFile::PathOf(scenes::kJakartaScene));
    // Takes the first start point in file order, so moving another one ahead of it in the map
    // changes where the bus is expected.
    const auto point = std::find_if(file.map.features.begin(), file.map.features.end(), [](const auto& f) { return f.kind == "startPoint"; });
    EXPECT_LT(eng::Distance(start, point->position), 1.0f);

    float lowest = start.y;
    bool stoppedWithTheDoorOpen = false;
    // 5400 frames, which is 90 s at 60 frames a second.
    for (int frame = 0; frame < 60 * 90; ++frame) {
        Frame();
        // The lowest height and the open door are recorded frame by frame, because the final state
        // alone would miss a brief drop or a door that has closed again.
        lowest = std::min(lowest, bus.transform().position().y);
        stoppedWithTheDoorOpen = stoppedWithTheDoorOpen || game::BusElementAssistant::DoorOpen();
    }
    EXPECT_TRUE(stoppedWithTheDoorOpen) << "it calls at the first bus stop on the way";
    EXPECT_GE(game::BusElementAssistant::TotalPassenger(), 1) << "and the stop's passengers board";
    EXPECT_TRUE(eng::SceneManager::GetSceneByName(scenes::kJakartaScene));
    EXPECT_GT(lowest, -0.5f) << "the bus stays on the ground";
    // Straight-line distance from the start, not distance driven, so a route that doubles back
    // counts for less.
    EXPECT_GT(eng::Distance(bus.transform().position(), start), 150.0f);
    // Read after the last frame, so the bus must be under way at that moment; a change to the
    // route or the frame count could catch it standing at a stop.
    EXPECT_GT(game::BusElementAssistant::_Instance->gameObject().GetComponent<eng::CarController>()->speed, 10.0f);
    // It keeps to the lanes: never far from a lane point.
    float nearest = 1e9f;
    // Compares the bus's final position with the lane points of the file. The 12 m limit has to
    // cover the gap between neighbouring points as well as the bus's offset from the lane.
    for (const auto& p : file.lanes.points) nearest = std::min(nearest, eng::Distance(p.position, bus.transform().position()));
    EXPECT_LT(nearest, 12.0f);
}

}  // namespace
