// A map's traffic light is a working light: lamp head and countdown, phases
// shared with its junction, a red zone before the line that traffic stops at
// (the obstacle layer, a brake zone to 0 km/h) and the ticket detectors round
// the junction. The built-in driver waits for green and is never fined; a
// bus that runs the red is caught and put at the ticket spot beyond.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "core/BusElementAssistant.h"
#include "core/GameManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudioOutput.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/WorldText.h"
#include "platform/vehicle/BrakeZone.h"
#include "platform/vehicle/CarAI.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WaypointsContainer.h"
#include "road/RoadLayers.h"
#include "road/TilangDetector.h"
#include "road/TrafficLamp.h"
#include "scenes/CityScene.h"
#include "scenes/PlayerBus.h"
#include "scenes/SceneKinds.h"
#include "support/GameFixture.h"
#include "world/map/MapMarker.h"

namespace {

using game::GameManager;
using game::TilangDetector;
using game::TrafficLamp;

// Two streets crossing at the origin; Jalan Utama (14 m, two lanes each way)
// has lights for the northbound and the southbound traffic 11 m before the
// junction's centre, Jalan Pasar (8 m) one for the eastbound, in the other phase.
constexpr const char* kSimpang = R"({
  "name": "Simpang",
  "nodes": [
    {"id": "s", "position": [0, 0, -300]}, {"id": "c", "position": [0, 0, 0]},
    {"id": "n", "position": [0, 0, 300]}, {"id": "w", "position": [-300, 0, 0]},
    {"id": "e", "position": [300, 0, 0]}
  ],
  "roads": [
    {"id": "utama", "nodes": ["s", "c", "n"], "width": 14, "lanesPerDirection": 2},
    {"id": "pasar", "nodes": ["w", "c", "e"], "width": 8}
  ],
  "blocks": [],
  "features": [
    {"kind": "trafficLight", "id": "lampu-utama", "road": "utama", "along": 289, "side": "left", "offset": 0.8,
     "data": {"group": "simpang", "phase": 0}},
    {"kind": "trafficLight", "id": "lampu-utama-selatan", "road": "utama", "along": 311, "side": "right", "offset": 0.8,
     "heading": 180, "data": {"group": "simpang", "phase": 0}},
    {"kind": "trafficLight", "id": "lampu-pasar", "road": "pasar", "along": 289, "side": "left", "offset": 0.8,
     "data": {"group": "simpang", "phase": 1}}
  ]
})";

constexpr float kLaneX = -5.25f;  // Jalan Utama's northbound kerb-side lane

class CityLights : public test::GameTest {
protected:
    CityLights() {
        GameManager::masukTilangArea = false;
        scenes::RegisterKinds();
        const std::string path = (dataDir.path() / "simpang.json").string();
        std::ofstream(path) << kSimpang;
        eng::SceneManager::RegisterStaged("Simpang", [path](eng::Scene& scene) { return scenes::BuildCityScene(scene, path); });
        eng::GameObject::Create("GameManager").AddComponent<GameManager>();
        EXPECT_TRUE(eng::SceneManager::LoadScene("Simpang", eng::LoadSceneMode::Additive));
        Frame();
        Frame();
    }
    ~CityLights() override { GameManager::masukTilangArea = false; }

    static eng::GameObject& Light(const std::string& id) {
        for (game::map::MapMarker* m : eng::GameObject::Find(scenes::kCityRootName)->GetComponentsInChildren<game::map::MapMarker>(true))
            if (m->featureId == id) return m->gameObject();
        throw std::runtime_error("no light " + id);
    }
    static TrafficLamp& Lamp(const std::string& id) { return *Light(id).GetComponent<TrafficLamp>(); }
    // Turns the light red (or green) with `seconds` left in that phase.
    static void Set(TrafficLamp& lamp, bool red, float seconds) {
        if (lamp.isRed != red) lamp.ToggleLight();
        lamp.lightDuration = seconds;
    }
    int Whistles() const { return eng::Audio::Sink()->Count(TilangDetector::kWhistle); }
};

TEST_F(CityLights, AMapsLightHasItsHeadPhasesAndZonesRoundTheJunction) {
    TrafficLamp& utama = Lamp("lampu-utama");
    TrafficLamp& pasar = Lamp("lampu-pasar");
    EXPECT_FALSE(utama.isRed) << "phase 0 starts green";
    EXPECT_TRUE(pasar.isRed) << "phase 1 starts red";
    EXPECT_FLOAT_EQ(utama.greenLightDuration, 15.0f) << "12 s green and 3 s yellow";
    EXPECT_FLOAT_EQ(utama.redLightDuration, 15.0f);
    ASSERT_EQ(utama.countdownLabels.size(), 1u);
    ASSERT_TRUE(utama.countdownLabels[0]);
    // Over whole cycles the two are never green together, and red together only at a switch.
    for (int second = 0; second < 70; ++second) {
        Advance(1.0);
        EXPECT_TRUE(utama.isRed || pasar.isRed) << "both green at " << second;
        EXPECT_EQ(utama.collider->activeSelf(), utama.isRed);
        EXPECT_EQ(pasar.collider->activeSelf(), pasar.isRed);
    }

    eng::GameObject& red = *utama.collider;
    EXPECT_EQ(red.layer, game::RoadLayers::Obstacle());
    EXPECT_EQ(red.tag, "TrafficLamp");
    ASSERT_TRUE(red.GetComponent<eng::BrakeZone>());
    EXPECT_FLOAT_EQ(red.GetComponent<eng::BrakeZone>()->targetSpeed, 0.0f);
    eng::Transform& light = Light("lampu-utama").transform();
    const eng::Vector3 redAt = light.InverseTransformPoint(red.transform().position());
    const auto& box = *red.GetComponent<eng::BoxCollider>();
    EXPECT_NEAR(redAt.x + light.position().x, -3.5f, 0.01f) << "across the northbound lanes";
    EXPECT_NEAR(box.size.x, 7.0f, 0.01f);
    EXPECT_NEAR(redAt.z + box.size.z * 0.5f, 0.0f, 0.01f) << "ending at the line";

    // The southbound light stands across the road, turned round: its zones lie on the other half.
    TrafficLamp& selatan = Lamp("lampu-utama-selatan");
    const eng::Vector3 southRed = selatan.collider->transform().position();
    EXPECT_NEAR(southRed.x, 3.5f, 0.01f) << "across the southbound lanes";
    EXPECT_NEAR(southRed.z, 16.0f, 0.01f) << "the 10 m north of its line";
    EXPECT_NEAR(selatan.gameObject().transform().Find("TilangSpot")->position().x, 5.25f, 0.01f);

    eng::Transform* entry = red.transform().Find("TicketEntry");
    ASSERT_TRUE(entry) << "the entry zone goes with the red zone";
    EXPECT_TRUE(entry->gameObject().GetComponent<TilangDetector>()->isEnter);
    eng::Transform* exit = light.Find("TicketExit");
    ASSERT_TRUE(exit);
    EXPECT_FALSE(exit->gameObject().GetComponent<TilangDetector>()->isEnter);
    EXPECT_LT(eng::Distance(exit->position(), eng::Vector3(0.0f)), 0.01f) << "over the junction";
    eng::Transform* spot = light.Find("TilangSpot");
    ASSERT_TRUE(spot);
    EXPECT_NEAR(spot->position().x, kLaneX, 0.01f) << "in the kerb-side lane";
    EXPECT_GT(spot->position().z, 8.0f + 6.0f) << "clear of the junction, the bus's length and all";
    EXPECT_GT(spot->up().z, 0.999f) << "its up axis along the road";
}

// The built-in driver (the city's autopilot) stops at the red zone, waits and
// goes on at green without a ticket; a player's bus running the red is caught.
TEST_F(CityLights, TheBuiltInDriverWaitsForGreenUnfinedAndARedRunnerIsCaught) {
    eng::GameObject& bus = scenes::BuildPlayerBus({.position = {kLaneX, 0.3f, -80.0f}, .headingDegrees = 0.0f}, nullptr);
    eng::GameObject& route = eng::GameObject::Create("Route");
    for (float z = -60.0f; z <= 200.0f; z += 10.0f)
        eng::GameObject::Create("Point", &route.transform()).transform().SetPosition({kLaneX, 0.0f, z});
    auto& lap = route.AddComponent<eng::WaypointsContainer>();
    auto& ai = bus.AddComponent<eng::CarAI>();
    ai.waypointsContainer = lap;
    ai.nextWaypointPassRadius = 8;
    ai.limitSpeed = true;
    ai.maximumSpeed = 40.0f;
    TrafficLamp& utama = Lamp("lampu-utama");
    utama.canCount = false;
    Set(utama, true, 30.0f);
    Advance(20.0);
    eng::CarController& car = *bus.GetComponent<eng::CarController>();
    EXPECT_LT(car.speed, 1.0f) << "stopped at the red light";
    const float nose = bus.transform().position().z + 6.0f;
    // The line is 11 m before the junction's centre, whose paved area reaches 8 m out.
    EXPECT_LT(nose, -8.0f) << "at the line, not in the junction";
    EXPECT_GT(nose, -25.0f) << "in the red zone's 10 m before the line";
    utama.ToggleLight();  // green
    Advance(12.0);
    EXPECT_GT(bus.transform().position().z, 30.0f) << "through the junction";
    EXPECT_EQ(Whistles(), 0) << "waiting for green is never fined";
    EXPECT_FALSE(car.IsHeld(TilangDetector::kTilangHold));

    // Now the player drives the bus through the red, moved along the lane at 10 m/s.
    car.AIController = false;
    ai.SetEnabled(false);
    auto* body = bus.GetComponent<eng::Rigidbody>();
    body->isKinematic = true;
    game::BusElementAssistant::SpawnBus({kLaneX, 0.3f, -60.0f}, eng::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    utama.ToggleLight();  // red again
    Frame();
    for (int step = 0; step < 400 && !car.IsHeld(TilangDetector::kTilangHold); ++step) {
        bus.transform().SetPosition(bus.transform().position() + eng::Vector3(0.0f, 0.0f, 0.2f));
        Frame(1.0f / 50.0f);
    }
    ASSERT_TRUE(car.IsHeld(TilangDetector::kTilangHold)) << "caught leaving the junction";
    EXPECT_EQ(Whistles(), 1);
    EXPECT_GT(bus.transform().position().z, 0.0f);
    body->isKinematic = false;
    Advance(3.2);
    const eng::Transform& spot = *Light("lampu-utama").transform().Find("TilangSpot");
    EXPECT_LT(eng::Distance(bus.transform().position(), spot.position()), 0.5f) << "at the ticket spot";
    ASSERT_TRUE(game::BusElementAssistant::_Instance->sceneTilangGO);
    EXPECT_TRUE(game::BusElementAssistant::_Instance->sceneTilangGO->activeSelf());
    GameManager::EndTilang();
    EXPECT_FALSE(car.IsHeld(TilangDetector::kTilangHold));
}

}  // namespace
