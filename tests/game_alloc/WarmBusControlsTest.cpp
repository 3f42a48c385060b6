// Warm frames of the bus must not allocate: the Showroom bus with everything
// switched on (lights, hazards flashing and clicking, wipers, the strobe, the
// smoke trail), standing by the chanting children, and the sound of driving
// as the bus laps a loop under its built-in driver, shifting, braking into the
// corners and hissing as it lets go.
#include "core/BusElementAssistant.h"
#include "core/EasySaveManager.h"
#include "core/TeloletGroup.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioOutput.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/vehicle/BusRig.h"
#include "platform/vehicle/CarAI.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WaypointsContainer.h"
#include "platform/engine/SceneManager.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StoreFile.h"
#include "support/GameFixture.h"
#include "vehicle/BusEngineSound.h"

#include "support/CountingAllocator.h"

namespace {

using game::BusElementAssistant;
using game::EasySaveManager;

class WarmBusControls : public test::GameTest {};
class WarmDrivingSound : public test::GameTest {};

TEST_F(WarmBusControls, FlashingLampsAndSweepingWipersAllocateNothing) {
    eng::StoreFile::Default().save().Save(EasySaveManager::UnlockKey(EasySaveManager::UNLOCKED_STROBO, 1), true);
    EasySaveManager::SetUSED_STROBO(1);
    ASSERT_TRUE(eng::SceneManager::LoadScene("Showroom"));
    Advance(0.5);
    BusElementAssistant& bus = *BusElementAssistant::_Instance;
    bus.ToggleLight();
    bus.ToggleEmergency();
    bus.ToggleStrobo();
    BusElementAssistant::ToggleWiper();
    ASSERT_TRUE(bus.strobo->activeSelf());
    Advance(6.0);
    // The headless sink keeps a record of every click; emptying it keeps its room,
    // so the record costs nothing from here on (a real output keeps no record).
    eng::Audio::Sink()->Clear();
    const long before = g_allocations.load();
    for (int frame = 0; frame < 180; ++frame) {
        Frame();
        if (frame % 30 == 0) eng::Audio::Sink()->Clear();
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
}

TEST_F(WarmBusControls, ChantingChildrenAndTheSmokeTrailAllocateNothing) {
    eng::StoreFile::Default().save().Save(EasySaveManager::UnlockKey(EasySaveManager::UNLOCKED_STROBO, 2), true);
    EasySaveManager::SetUSED_STROBO(2);
    ASSERT_TRUE(eng::SceneManager::LoadScene("Showroom"));
    Advance(0.5);
    auto* group = eng::FindObjectOfType<game::TeloletGroup>();
    ASSERT_TRUE(group);
    BusElementAssistant& bus = *BusElementAssistant::_Instance;
    bus.ToggleStrobo();
    bus.transform().SetPosition(group->transform().position());
    Advance(3.0);
    ASSERT_TRUE(group->isActive) << "the bus stands in the crowd's zone";
    eng::Audio::Sink()->Clear();
    const long before = g_allocations.load();
    for (int frame = 0; frame < 180; ++frame) Frame();
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_TRUE(group->isActive);
}

TEST_F(WarmDrivingSound, EngineTyresAndBrakesAllocateNothing) {
    eng::GameObject& ground = eng::GameObject::Create("Ground");
    ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<eng::BoxCollider>().size = {800.0f, 1.0f, 800.0f};
    eng::CarController& bus = eng::BusRig::Build("Bus", {0.0f, 0.2f, 0.0f});
    eng::GameObject& route = eng::GameObject::Create("Route");
    const eng::Vector3 points[] = {{0, 0, 80}, {80, 0, 80}, {80, 0, 0}, {0, 0, 0}};
    for (const eng::Vector3& p : points) eng::GameObject::Create("Point", &route.transform()).transform().SetPosition(p);
    eng::CarAI& ai = bus.gameObject().AddComponent<eng::CarAI>();
    ai.waypointsContainer = &route.AddComponent<eng::WaypointsContainer>();
    ai.nextWaypointPassRadius = 12;
    eng::CarCamera& cam = eng::GameObject::Create("Camera").AddComponent<eng::CarCamera>();
    cam.target = &bus.gameObject();
    auto& sound = bus.gameObject().AddComponent<game::BusEngineSound>();
    sound.cam = cam;

    Advance(8.0);
    ASSERT_GT(bus.speed, 10.0f);
    // The headless sink keeps a record of every hiss; emptying it keeps its room.
    eng::Audio::Sink()->Clear();
    const long before = g_allocations.load();
    for (int frame = 0; frame < 600; ++frame) {
        Frame();
        if (frame % 60 == 0) eng::Audio::Sink()->Clear();
        if (frame == 300) cam.SetView(eng::CarCamera::kCabin);
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_GT(sound.engineLow->volume + sound.engineHigh->volume, 0.0f) << "the engine should be heard";
}

}  // namespace
