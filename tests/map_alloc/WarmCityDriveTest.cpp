// Driving in Jakarta must not allocate once warm: this program counts every
// operator new while the built-in driver drives its trip, after it has
// called at its first bus stop and the stop has filled again behind it.
#include <vector>

#include "core/BusElementAssistant.h"
#include "platform/engine/GameObject.h"
#include "road/TrafficLamp.h"
#include "traffic/AIManager.h"
#include "scenes/CityScene.h"
#include "platform/engine/SceneManager.h"
#include "platform/vehicle/CarController.h"
#include "scenes/Autopilot.h"
#include "scenes/SceneNames.h"
#include "support/GameFixture.h"

#include "support/CountingAllocator.h"

namespace {

// New traffic cars are built, and a car handed out again rebuilds its
// physics body: neither is warm driving. These checks keep the cars that
// are out, driving, and stop the manager handing out more.
void StopNewTraffic() {
    if (game::AIManager* traffic = game::AIManager::_Instance.get()) eng::Destroy(*traffic);
}

constexpr int kFirstStopSeconds = 60;
constexpr int kLongestStopSeconds = 30;

class WarmCityDrive : public test::GameTest {
protected:
    WarmCityDrive() { scenes::autopilot = true; }
    ~WarmCityDrive() override { scenes::autopilot = false; }
};

TEST_F(WarmCityDrive, AllocatesNothing) {
    ASSERT_TRUE(eng::SceneManager::LoadScene(scenes::kFirstScene));
    Advance(10.0);  // the first cars are out
    StopNewTraffic();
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

// The city's traffic lights switch (bulbs, countdowns, red zones coming and
// going with the traffic and detectors below them) without allocating once
// each has been through its cycle.
class WarmCityLights : public test::GameTest {};

TEST_F(WarmCityLights, SwitchingAllocatesNothing) {
    ASSERT_TRUE(eng::SceneManager::LoadScene(scenes::kFirstScene));
    Advance(10.0);  // the first cars are out
    StopNewTraffic();
    Advance(35.0);  // every light through red and green once
    eng::GameObject* city = eng::GameObject::Find(scenes::kCityRootName);
    ASSERT_TRUE(city);
    const auto lamps = city->GetComponentsInChildren<game::TrafficLamp>();
    ASSERT_EQ(lamps.size(), 20u);
    std::vector<bool> wasRed(lamps.size());
    for (size_t i = 0; i < lamps.size(); ++i) wasRed[i] = lamps[i]->isRed;
    int switches = 0;
    const long before = g_allocations.load();
    for (int second = 0; second < 35; ++second) {
        Advance(1.0);
        for (size_t i = 0; i < lamps.size(); ++i) {
            switches += lamps[i]->isRed != wasRed[i];
            wasRed[i] = lamps[i]->isRed;
        }
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_GE(switches, 40) << "each light switched at least twice";
}

}  // namespace
