// The traffic manager: the cap from the quality (the stored one at once, then
// every change), counted and uncounted cars, the template draw, and giving
// cars back one by one or all at once.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/EasySaveManager.h"
#include "platform/engine/GameObject.h"
#include "support/GameFixture.h"
#include "traffic/AIManager.h"
#include "traffic/AIWheelDrive.h"
#include "ui/UIManager.h"
#include "util/ObjectPool.h"

namespace {

using game::AIManager;
using game::AIWheelDrive;
using CarTemplate = eng::Prefab<AIWheelDrive>;

// Bare cars: a driver and nothing to drive, cheap to hand out by the thousand.
std::vector<std::unique_ptr<CarTemplate>> BareCars(int n) {
    // The number in each name matters: IndexOf compares a car's object name with these names to
    // tell which template it came from, so they must stay unique.
    std::vector<std::unique_ptr<CarTemplate>> list;
    for (int i = 0; i < n; ++i)
        list.push_back(std::make_unique<CarTemplate>("Bare car " + std::to_string(i), [](eng::GameObject& root) -> AIWheelDrive& {
            return root.AddComponent<AIWheelDrive>();
        }));
    return list;
}

class TrafficManager : public test::GameTest {
protected:
    std::vector<std::unique_ptr<CarTemplate>> cars = BareCars(5);
    AIManager* manager = nullptr;

    // Creates the object inactive so the template list is filled before the manager is first
    // enabled. A test that wants another stored quality or a shorter list must arrange that before
    // calling this.
    void Build() {
        auto& o = eng::GameObject::Create("AIManager", nullptr, false);
        manager = &o.AddComponent<AIManager>();
        for (const auto& c : cars) manager->ais.push_back(c.get());
        o.SetActive(true);
        Frame();
    }
    // Gives -1 when no template has the car's name. The draw test uses the result as an array
    // index, so it must pass only cars made from this list.
    int IndexOf(const AIWheelDrive& car) const {
        for (size_t i = 0; i < cars.size(); ++i)
            if (car.gameObject().name == cars[i]->name()) return int(i);
        return -1;
    }
    // Keeps refusals as null entries, so the result has n elements even when the cap is reached.
    std::vector<AIWheelDrive*> HandOut(int n) {
        std::vector<AIWheelDrive*> out;
        for (int i = 0; i < n; ++i) out.push_back(AIManager::AI());
        return out;
    }
};

TEST_F(TrafficManager, TheCapFollowsTheStoredQualityAtOnceAndEveryChangeAfter) {
    Build();
    EXPECT_EQ(manager->maxAI, AIManager::kCapMedium) << "a fresh start: medium, with no announcement";
    EXPECT_NE(AIManager::AI(), nullptr) << "so traffic appears on a fresh start";

    struct Case {
        int32_t quality, cap;
    };
    // Qualities outside 0 to 2 take the highest cap: 7 and -1 both expect 20.
    for (const Case c : {Case{0, 10}, Case{1, 15}, Case{2, 20}, Case{7, 20}, Case{-1, 20}}) {
        game::UIManager::OnQualitySet.Invoke(c.quality);
        EXPECT_EQ(manager->maxAI, c.cap) << "quality " << c.quality;
    }

    game::EasySaveManager::SetQuality(game::EasySaveManager::kQualityHigh);
    manager->gameObject().SetActive(false);
    manager->gameObject().SetActive(true);
    EXPECT_EQ(manager->maxAI, AIManager::kCapHigh) << "enabled again: the stored quality";
    // Quality 0 would bring the cap down to 10, so an unchanged cap shows that the event went
    // unheard.
    manager->gameObject().SetActive(false);
    game::UIManager::OnQualitySet.Invoke(0);
    EXPECT_EQ(manager->maxAI, AIManager::kCapHigh) << "a disabled manager does not listen";
}

TEST_F(TrafficManager, LoweringTheCapBelowTheCarsOutRefusesNewOnesUntilEnoughCameBack) {
    // Stored before Build, so that the cap already has room for twelve cars when the manager is
    // enabled.
    game::EasySaveManager::SetQuality(game::EasySaveManager::kQualityHigh);
    Build();
    std::vector<AIWheelDrive*> out = HandOut(12);
    for (AIWheelDrive* car : out) ASSERT_NE(car, nullptr);
    game::UIManager::OnQualitySet.Invoke(0);
    EXPECT_EQ(manager->spawnedAI, 12);
    for (AIWheelDrive* car : out) EXPECT_TRUE(car->gameObject().activeSelf()) << "no car is removed by the change";

    // With the cap now 10, the counts 12, 11 and 10 are each refused. The third return leaves 9,
    // and the next request is granted and brings the count back to 10.
    for (int back = 0; back < 3; ++back) {
        EXPECT_EQ(AIManager::AI(), nullptr) << back << " given back";
        EXPECT_EQ(manager->spawnedAI, 12 - back) << "a refusal leaves the count";
        out[size_t(back)]->Recycling();
    }
    EXPECT_NE(AIManager::AI(), nullptr) << "three back: one more below the cap of 10";
    EXPECT_EQ(manager->spawnedAI, 10);
}

TEST_F(TrafficManager, DrawsTheRareEntriesAsOftenAsTheyShouldAndUncountedCarsNeverFromThem) {
    Build();
    // The count climbs to 40000 in this test, so the cap is lifted far above it and no draw is
    // refused.
    manager->maxAI = 1 << 30;
    constexpr int kDraws = 40000;
    std::array<int, 5> counted{}, forBus{}, forCar{};
    for (int i = 0; i < kDraws; ++i) {
        const int32_t before = manager->spawnedAI;
        AIWheelDrive* car = AIManager::AI();
        ASSERT_EQ(manager->spawnedAI, before + 1) << "exactly one more, whichever entry";
        ++counted[size_t(IndexOf(*car))];
        // Goes straight to the pool rather than through Recycling, so the count is not lowered.
        // That is why it ends at one per round, and reusing the parked cars keeps the number of
        // objects small.
        game::ObjectPool::Recycle(*car);
        AIWheelDrive* bus = AIManager::GetAI(true);
        ++forBus[size_t(IndexOf(*bus))];
        game::ObjectPool::Recycle(*bus);
        AIWheelDrive* other = AIManager::GetAI(false);
        ++forCar[size_t(IndexOf(*other))];
        game::ObjectPool::Recycle(*other);
    }
    EXPECT_EQ(manager->spawnedAI, kDraws) << "uncounted cars leave the count";
    // Entries 0 and 1 share 11 percent of the counted draws, split 60 to 40: about 2640 and 1760
    // of 40000, give or take 240. The other three share 89 percent, about 11867 each, give or take
    // 480. Each margin is more than four standard deviations wide, so chance alone rarely fails
    // the test.
    EXPECT_NEAR(counted[0], kDraws * 0.11 * 0.6, kDraws * 0.006);
    EXPECT_NEAR(counted[1], kDraws * 0.11 * 0.4, kDraws * 0.006);
    for (size_t i = 2; i < 5; ++i) EXPECT_NEAR(counted[i], kDraws * 0.89 / 3, kDraws * 0.012);
    // A bus draw skips entry 0 and spreads evenly over the other four, about 10000 each. A car
    // draw skips entries 0 and 1, which leaves about 13333 for each of three.
    EXPECT_EQ(forBus[0], 0);
    for (size_t i = 1; i < 5; ++i) EXPECT_NEAR(forBus[i], kDraws / 4, kDraws * 0.012);
    EXPECT_EQ(forCar[0] + forCar[1], 0);
    for (size_t i = 2; i < 5; ++i) EXPECT_NEAR(forCar[i], kDraws / 3, kDraws * 0.012);
}

TEST_F(TrafficManager, RecycleParksEveryCarAndResetsTheCountWhileCarsBackOnTheirOwnLowerItUnclamped) {
    Build();
    std::vector<AIWheelDrive*> out = HandOut(4);
    // Asks for bus, car, bus. None of the three is counted, so the count stays at 4 with seven
    // cars out.
    for (int i = 0; i < 3; ++i) out.push_back(AIManager::GetAI(i % 2 == 0));
    ASSERT_EQ(manager->spawnedAI, 4);
    manager->Recycle();
    EXPECT_EQ(manager->spawnedAI, 0);
    for (AIWheelDrive* car : out) EXPECT_FALSE(car->gameObject().activeSelf()) << "pooled, counted or not";
    Advance(1.0);
    EXPECT_EQ(manager->spawnedAI, 0) << "parked cars do not give themselves back again";

    // Uncounted cars coming back on their own take the count below the cars out, and below zero.
    AIWheelDrive* counted = AIManager::AI();
    std::vector<AIWheelDrive*> queue;
    for (int i = 0; i < 3; ++i) queue.push_back(AIManager::GetAI(false));
    // Recycling lowers the count by one whether or not the car was counted: 1 - 3 = -2, while the
    // counted car is still on the road.
    for (AIWheelDrive* car : queue) car->Recycling();
    EXPECT_EQ(manager->spawnedAI, -2);
    EXPECT_TRUE(counted->gameObject().activeSelf());
    EXPECT_NE(AIManager::AI(), nullptr) << "a negative count leaves more room";
}

TEST_F(TrafficManager, TooFewTemplatesHandOutNothingAndSaySo) {
    // Leaves entries 0 and 1. A counted draw is refused outright although both exist, a car draw
    // has nothing from entry 2 up, and a bus draw can still take entry 1. Neither the refusals nor
    // the uncounted bus car move the count.
    cars.resize(2);
    Build();
    EXPECT_EQ(AIManager::AI(), nullptr);
    EXPECT_EQ(AIManager::GetAI(false), nullptr);
    EXPECT_NE(AIManager::GetAI(true), nullptr) << "entry 1 is there for a bus";
    EXPECT_EQ(manager->spawnedAI, 0);
    EXPECT_TRUE(log.Contains("fewer than three"));
}

}  // namespace
