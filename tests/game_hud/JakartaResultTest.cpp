// Jakarta as the game starts it ("Essential" with the start city): the bus
// stopped beside Terminal Pulo Gadung with its door open ends the trip into
// the driving screen's result, and continuing pays it out.
#include "core/BusElementAssistant.h"
#include "core/MoneyManager.h"
#include "core/TerminalBehaviour.h"
#include "game_hud/HudFixture.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"

namespace {

using game::BusElementAssistant;

class JakartaResult : public test::HudTest {
protected:
    BusElementAssistant& Bus() { return *BusElementAssistant::_Instance; }
};

TEST_F(JakartaResult, OpeningTheDoorAtTheOtherTerminalShowsTheTripsResult) {
    ASSERT_TRUE(eng::SceneManager::LoadScene("Essential"));
    eng::GameObject* terminal = nullptr;
    for (int frame = 0; frame < 600 && !terminal; ++frame) {
        Frame();
        eng::Scene* city = eng::SceneManager::GetSceneByName("Jakarta");
        if (city && city->isLoaded() && !city->isBuilding()) terminal = eng::GameObject::Find("terminal-pulo-gadung");
    }
    ASSERT_NE(terminal, nullptr) << "Jakarta and its terminal were built";
    Advance(0.5);
    ASSERT_TRUE(game::UIManager::Instance);
    // Stopped in the terminal's bay, heading along the road.
    eng::Transform* zone = terminal->transform().Find("Zone");
    ASSERT_NE(zone, nullptr);
    ASSERT_NE(zone->gameObject().GetComponent<game::TerminalBehaviour>(), nullptr);
    Bus().totalDistance = 1.0f;
    ASSERT_NE(BusElementAssistant::Chair(), nullptr);
    BusElementAssistant::SpawnBus(zone->position() + eng::Vector3(0.0f, 0.3f, 0.0f), terminal->transform().rotation());
    for (double t = 0; t < 10.0 && !BusElementAssistant::doorButtonShown; t += 1.0 / 60.0) Frame();
    ASSERT_TRUE(BusElementAssistant::doorButtonShown) << "the terminal offers the door";
    const int32_t balance = game::MoneyManager::_Instance->money;
    BusElementAssistant::ToggleDoor();

    game::UIManager& ui = Hud();
    ASSERT_TRUE(ui.IsResultOpen());
    EXPECT_TRUE(ui.resultGO->activeSelf());
    EXPECT_EQ(ui.passengerResult->text, "1");
    EXPECT_EQ(ui.distanceResult->text.substr(0, 4), "16.0") << "a raw kilometre shows as 16";
    EXPECT_GT(ui.total, 0);
    Tap("ContinueButton");
    EXPECT_EQ(game::MoneyManager::_Instance->money, balance + ui.total);
    EXPECT_FALSE(ui.IsResultOpen());
}

}  // namespace
