// Walking passengers ask for a free seat, walk and cast their look-ahead rays
// every frame; once warm that allocates nothing, queueing included. A refill
// at a fuel pump raises the tank and the gauge over the bus every frame: nothing either.
#include <algorithm>
#include <vector>

#include "core/BusFixture.h"
#include "core/PassengerBehaviour.h"
#include "core/PassengerWaypoint.h"
#include "core/MoneyManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "road/SPBUManager.h"
#include "scenes/PassengerFigures.h"
#include "util/ObjectPool.h"

#include "support/CountingAllocator.h"

namespace {

constexpr int kPassengers = 40;
constexpr float kBystanderX = 481.0f;  // m: the front of the line reaches it after the warm-up

class WarmPassengers : public test::BusTest {};

TEST_F(WarmPassengers, WalkingAndQueueingAllocateNothing) {
    BuildBus();
    auto& door = eng::GameObject::Create("Stair0", &busObject->transform());
    door.transform().SetLocalPosition({2.0f, 0.0f, 5.0f});
    bus->stair.emplace_back(door.AddComponent<game::PassengerWaypoint>());
    game::BusElementAssistant::ToggleDoor();
    // Someone standing in the way further on, whom the line meets as it is measured.
    auto& bystander = eng::GameObject::Create("Bystander");
    bystander.layer = game::PassengerBehaviour::NpcLayer();
    bystander.transform().SetPosition({kBystanderX, 1.0f, 5.0f});
    auto& box = bystander.AddComponent<eng::BoxCollider>();
    box.isTrigger = true;
    box.size = {0.4f, 1.8f, 0.4f};
    const auto& figure = *scenes::PassengerTemplates().front();
    game::ObjectPool::CreatePool(figure);
    std::vector<game::PassengerBehaviour*> walkers;
    for (int i = 0; i < kPassengers; ++i) {  // a queue far out, every figure one step behind the next
        auto& p = game::ObjectPool::Spawn(figure, {500.0f + 0.8f * float(i), 0.0f, 5.0f});
        p.GetOnBus();
        walkers.push_back(&p);
    }
    // Warm: every figure has set off at least once (a feeler's first move
    // turns it from a still collider into a moving one, once).
    Advance(15.0);
    std::vector<char> stoodInLine(walkers.size(), 0);
    const long before = g_allocations.load();
    for (int frame = 0; frame < 3 * 60; ++frame) {
        Frame();
        for (size_t i = 0; i < walkers.size(); ++i) stoodInLine[i] |= !walkers[i]->canWalk;
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
    int walking = 0;
    for (auto* p : walkers) walking += p->isWalk;
    EXPECT_EQ(walking, kPassengers);
    EXPECT_GT(std::count(stoodInLine.begin(), stoodInLine.end(), 1), 0) << "some stood behind the one in front";
}

class WarmRefill : public test::BusTest {};

TEST_F(WarmRefill, FillingTheTankAllocatesNothing) {
    BuildBus();
    bus->maxFuel = 1000.0f;  // a long refill: five seconds at the default rate
    bus->fuel = 0.0f;
    auto& cam = eng::GameObject::Create("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().SetPosition({0.0f, 5.0f, -15.0f});
    cam.AddComponent<eng::Camera>();
    eng::GameObject::Create("Money").AddComponent<game::MoneyManager>();
    auto& canvas = eng::GameObject::Create("Canvas");
    canvas.AddComponent<eng::Canvas>();
    auto& gauge = eng::GameObject::Create("RefillGauge", &canvas.transform(), false);
    gauge.AddComponent<eng::RectTransform>();
    auto& spbu = eng::GameObject::Create("SPBU").AddComponent<game::SPBUManager>();
    spbu.refillImage = gauge.AddComponent<eng::Image>();
    spbu.pricePerLitre = 1;

    spbu.amountSlider = eng::GameObject::Create("LevelSlider").AddComponent<eng::Slider>();

    game::SPBUManager::ShowAmount();
    spbu.amountSlider->SetValue(1.0f);
    spbu.CalculateAmount();
    spbu.CheckMoney();
    ASSERT_TRUE(game::SPBUManager::Refilling());
    Advance(0.5);
    const long before = g_allocations.load();
    for (int frame = 0; frame < 2 * 60; ++frame) Frame();
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_TRUE(game::SPBUManager::Refilling());
    EXPECT_TRUE(gauge.activeSelf());
}

}  // namespace
