// A map's bus stop is a working stop: built from its values (spots, boarding
// side, the gear check's threshold and rhythm), it fills with passengers on
// the kerb, offers the door to the player's bus standing in its bay the right
// way round, and boards its passengers when the door opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "core/BusElementAssistant.h"
#include "core/CheckPoint.h"
#include "core/EasySaveManager.h"
#include "core/GameManager.h"
#include "core/HalteBehaviour.h"
#include "core/HumanSpawnPoint.h"
#include "core/IntereriorChair.h"
#include "core/PassengerBehaviour.h"
#include "core/PassengerWaypoint.h"
#include "core/TerminalBehaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StoreFile.h"
#include "scenes/CityScene.h"
#include "scenes/PlayerBus.h"
#include "scenes/SceneKinds.h"
#include "support/GameFixture.h"
#include "world/map/MapMarker.h"

namespace {

using game::BusElementAssistant;
using game::HalteBehaviour;

// Two streets crossing; on Jalan Pasar (running east) a stop north of the road
// with its own check values, and on Jalan Utama one boarding on the right.
constexpr const char* kKecil = R"({
  "name": "Kecil",
  "nodes": [
    {"id": "s", "position": [0, 0, -200]}, {"id": "c", "position": [0, 0, 0]},
    {"id": "n", "position": [0, 0, 200]}, {"id": "w", "position": [-200, 0, 0]},
    {"id": "e", "position": [200, 0, 0]}
  ],
  "roads": [
    {"id": "utama", "nodes": ["s", "c", "n"], "width": 14, "lanesPerDirection": 2},
    {"id": "pasar", "nodes": ["w", "c", "e"], "width": 8}
  ],
  "blocks": [],
  "features": [
    {"kind": "terminal", "id": "terminal", "road": "utama", "along": 60, "side": "left", "offset": 6,
     "data": {"code": "Kecil"}},
    {"kind": "startPoint", "id": "start", "road": "utama", "along": 20, "side": "left", "offset": -1.75,
     "data": {"location": "Kecil"}},
    {"kind": "busStop", "id": "halte", "road": "pasar", "along": 60, "side": "left",
     "data": {"spots": 3, "speedThreshold": 1, "checkIteration": 0.5}},
    {"kind": "busStop", "id": "halte-kanan", "road": "utama", "along": 150, "side": "right",
     "data": {"boardingSide": "right"}},
    {"kind": "checkpoint", "id": "checkpoint", "road": "utama", "along": 110, "side": "centre"}
  ]
})";

class CityStops : public test::GameTest {
protected:
    CityStops() {
        scenes::RegisterKinds();
        const std::string path = (dataDir.path() / "kecil.json").string();
        std::ofstream(path) << kKecil;
        eng::SceneManager::RegisterStaged("Kecil", [path](eng::Scene& scene) { return scenes::BuildCityScene(scene, path); });
    }

    template <class T = HalteBehaviour>
    static T* Stop(const std::string& id) {
        for (game::map::MapMarker* m : eng::GameObject::Find(scenes::kCityRootName)->GetComponentsInChildren<game::map::MapMarker>(true))
            if (m->featureId == id) return m->gameObject().GetComponentInChildren<T>();
        return nullptr;
    }
};

TEST_F(CityStops, AMapsBusStopFillsOffersTheDoorAndBoardsItsPassengers) {
    ASSERT_TRUE(eng::SceneManager::LoadScene("Kecil"));
    Frame();
    Frame();
    HalteBehaviour* stop = Stop("halte");
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->spawnPoint.size(), 3u);
    EXPECT_EQ(stop->boardingSide, game::eBOARDING_SIDE::LEFT) << "the default: the door on the bus's left";
    EXPECT_FLOAT_EQ(stop->speedThreshold, 1.0f);
    EXPECT_FLOAT_EQ(stop->checkIteration, 0.5f);
    EXPECT_NEAR(stop->forward.z, -1.0f, 1e-4f) << "north of the road, it faces south across it";
    ASSERT_EQ(stop->spawnedNPC.size(), 2u) << "three spots: two wait, one stays free";
    for (const auto& p : stop->spawnedNPC) {
        EXPECT_NEAR(p->transform().position().z, 6.0f, 0.01f) << "on the kerb, beyond the 8 m road";
        p->isRandom = false;
    }
    HalteBehaviour* kanan = Stop("halte-kanan");
    ASSERT_TRUE(kanan);
    EXPECT_EQ(kanan->boardingSide, game::eBOARDING_SIDE::RIGHT);
    EXPECT_FLOAT_EQ(kanan->checkIteration, 1.0f) << "the kind's default";
    EXPECT_EQ(kanan->spawnPoint.size(), 4u);

    // The bus stands in the stop's bay, eastbound in the kerb-side lane.
    scenes::BuildPlayerBus({.position = {-140.0f, 0.3f, 2.0f}, .headingDegrees = 90.0f}, nullptr);
    // Built outside a scene builder, its seats woke before they were listed: free them now.
    BusElementAssistant::_Instance->chairs->Reset();
    Advance(3.0);
    ASSERT_TRUE(stop->isInside);
    ASSERT_TRUE(BusElementAssistant::doorButtonShown) << "stopped the right way round: the door button shows";
    EXPECT_EQ(BusElementAssistant::OnDoorOpen.get(), &stop->OnBusStop);

    const auto waiting = stop->spawnedNPC;
    BusElementAssistant::ToggleDoor();
    for (int second = 0; second < 30 && BusElementAssistant::TotalPassenger() < 2; ++second) Advance(1.0);
    EXPECT_EQ(BusElementAssistant::TotalPassenger(), 2) << "both walked over and sat down";
    for (const auto& p : waiting) EXPECT_TRUE(p && p->onBus());
}

// The map's terminal ends the trip of a bus stopped in its lane heading along
// the road, door side to the building; its checkpoint saves the drive.
TEST_F(CityStops, AMapsTerminalEndsATripAndItsCheckPointSavesTheDrive) {
    ASSERT_TRUE(eng::SceneManager::LoadScene("Kecil"));
    Frame();
    Frame();
    auto* terminal = Stop<game::TerminalBehaviour>("terminal");
    ASSERT_TRUE(terminal);
    EXPECT_EQ(terminal->map, "Kecil");
    ASSERT_TRUE(terminal->rendevouzPoint);
    EXPECT_LT(terminal->rendevouzPoint->transform().position().x, -7.0f) << "by the terminal, off the road";
    ASSERT_TRUE(terminal->instruction);
    EXPECT_TRUE(terminal->instruction->activeSelf()) << "no trip has started here";
    auto* checkPoint = Stop<game::CheckPoint>("checkpoint");
    ASSERT_TRUE(checkPoint);
    EXPECT_EQ(checkPoint->map, "Kecil");

    // Northbound in the kerb-side lane beside the terminal (west of Jalan Utama, 60 m up from its south end).
    scenes::BuildPlayerBus({.position = {-5.25f, 0.3f, -140.0f}, .headingDegrees = 0.0f}, nullptr);
    BusElementAssistant::_Instance->chairs->Reset();
    Advance(3.0);
    ASSERT_TRUE(terminal->isInside);
    ASSERT_TRUE(BusElementAssistant::doorButtonShown) << "the door faces the terminal";
    BusElementAssistant::ToggleDoor();
    EXPECT_EQ(game::EasySaveManager::Start_Location(), "Kecil") << "the next trip starts here";
    EXPECT_EQ(game::GameManager::terminal.get(), terminal->rendevouzPoint.get());
    BusElementAssistant::ToggleDoor();

    BusElementAssistant::SpawnBus({-5.25f, 0.3f, -90.0f}, eng::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    Advance(0.5);
    eng::SaveStore& s = eng::StoreFile::Default().save();
    ASSERT_TRUE(s.Exists(game::EasySaveManager::LAST_POS));
    EXPECT_NEAR(game::EasySaveManager::LastPosition().z, -90.0f, 2.0f);
    EXPECT_EQ(game::EasySaveManager::LastMap(), "Kecil");
}

}  // namespace
