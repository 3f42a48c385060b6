// Warm frames of the Showroom bus with everything switched on (lights,
// hazards flashing and clicking, wipers, the strobe, the smoke trail), and
// standing by the chanting children, must not allocate.
#include "core/BusElementAssistant.h"
#include "core/EasySaveManager.h"
#include "core/TeloletGroup.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudioOutput.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StoreFile.h"
#include "support/GameFixture.h"

#include "support/CountingAllocator.h"

namespace {

using game::BusElementAssistant;
using game::EasySaveManager;

class WarmBusControls : public test::GameTest {};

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

}  // namespace
