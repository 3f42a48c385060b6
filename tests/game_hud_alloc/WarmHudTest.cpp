// Warm frames of the driving screen, with the bus driven by its pedals so the
// speedometer changes every frame and the dashboard sliding out, must not allocate.
#include "game_hud/HudFixture.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudioOutput.h"
#include "ui/Speedometer.h"

#include "support/CountingAllocator.h"

namespace {

class WarmHud : public test::HudTest {};

TEST_F(WarmHud, DrivingByThePedalsAndSlidingTheDashboardAllocateNothing) {
    LoadShowroom();
    Advance(1.5);
    const eng::Vector2 gas = CentreOf("GasPedal");
    const eng::Vector2 left = CentreOf("SteerLeft");
    ASSERT_TRUE(router().PointerDown(0, gas));
    Advance(2.0);
    Hud().ToggleDashboardUI();  // slid out and back once, so its path is warm
    Advance(0.5);
    Hud().ToggleDashboardUI();
    Advance(0.5);
    auto* speedometer = eng::FindObjectOfType<game::Speedometer>();
    ASSERT_NE(speedometer, nullptr);
    eng::Audio::Sink()->Clear();
    // Pressing the button shows the driver indicator, whose texts join the
    // language's listeners: a press's cost, not a frame's. The slide that
    // follows is measured.
    Hud().ToggleDashboardUI();

    const long before = g_allocations.load();
    int changes = 0;
    int32_t shown = speedometer->shownSpeed();
    for (int frame = 0; frame < 180; ++frame) {
        if (frame == 30) router().PointerDown(1, left);
        if (frame == 90) router().PointerUp(1, left);
        Frame();
        if (speedometer->shownSpeed() != shown) ++changes;
        shown = speedometer->shownSpeed();
        if (frame % 30 == 0) eng::Audio::Sink()->Clear();
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_GT(changes, 5) << "the speed read-out changed while measured";
    router().PointerUp(0, gas);
}

}  // namespace
