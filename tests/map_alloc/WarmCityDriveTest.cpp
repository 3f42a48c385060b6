// Driving in Jakarta must not allocate once warm: this program counts every
// operator new while the built-in driver drives its trip, after it has
// called at its first bus stop and the stop has filled again behind it.
#include "core/BusElementAssistant.h"
#include "platform/engine/SceneManager.h"
#include "platform/vehicle/CarController.h"
#include "scenes/Autopilot.h"
#include "scenes/SceneNames.h"
#include "support/GameFixture.h"

#include "support/CountingAllocator.h"

namespace {

constexpr int kFirstStopSeconds = 60;
constexpr int kLongestStopSeconds = 30;

class WarmCityDrive : public test::GameTest {
protected:
    WarmCityDrive() { scenes::autopilot = true; }
    ~WarmCityDrive() override { scenes::autopilot = false; }
};

TEST_F(WarmCityDrive, AllocatesNothing) {
    ASSERT_TRUE(eng::SceneManager::LoadScene(scenes::kFirstScene));
    // Along the trip's first streets: the renderer index's lists of what
    // came into and out of view reach their size the first time the street
    // furniture passes out of sight.
    // The driver calls at the first stop on the way; then it drives on.
    Advance(20.0);
    ASSERT_TRUE(game::BusElementAssistant::_Instance);
    for (int second = 0; second < kFirstStopSeconds && !game::BusElementAssistant::DoorOpen(); ++second) Advance(1.0);
    ASSERT_TRUE(game::BusElementAssistant::DoorOpen()) << "the built-in driver calls at its first stop";
    for (int second = 0; second < kLongestStopSeconds && (game::BusElementAssistant::DoorOpen() ||
                                                          game::BusElementAssistant::Vehicle()->speed <= 10.0f);
         ++second)
        Advance(1.0);
    Advance(5.0);  // the stop left behind fills with new passengers; the next is half a minute on
    ASSERT_GT(game::BusElementAssistant::Vehicle()->speed, 10.0f) << "the built-in driver should be driving";
    const long before = g_allocations.load();
    Advance(10.0);
    EXPECT_EQ(g_allocations.load() - before, 0);
}

}  // namespace
