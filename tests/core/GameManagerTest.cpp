/*
 * Checks the order in which GameManager's static calls raise their events, and how the ticket
 * sequence and the bus behave around them. A Screen subscribed to the events appends a line to a
 * shared trace for each call, and tests compare that trace with the expected sequence. The ticket
 * tests also build a bus and step game time. Since the events are static and outlive a test, the
 * fixture removes in its destructor what it added in its constructor.
 */
#include <string>
#include <vector>

#include "core/BusFixture.h"

namespace {

using game::BusElementAssistant;
using game::GameManager;

// Stands for the balance panel, the dialogs and the gate, recording the order.
struct Screen {
    // Not owned: it points at the fixture's vector, which has to outlive the Screen.
    std::vector<std::string>* trace;
    void ShowMoney() { trace->push_back("show money"); }
    void HideMoney() { trace->push_back("hide money"); }
    void ShowToll() { trace->push_back("toll dialog"); }
    void OpenGate() { trace->push_back("gate open"); }
    void ShowTilang() { trace->push_back("ticket dialog"); }
    void Stuck(const std::string& t) { trace->push_back("stuck " + t); }
    void Unstuck(const std::string& t) { trace->push_back("clear " + t); }
};

class Hub : public test::BusTest {
protected:
    std::vector<std::string> trace;
    // Declared after trace, so the vector exists before its address is taken and is destroyed
    // later.
    Screen screen{&trace};
    Hub() {
        GameManager::OnTransactionStart.Add(&screen, &Screen::ShowMoney);
        GameManager::OnTransactionEnd.Add(&screen, &Screen::HideMoney);
        GameManager::OnTollPaymentStart.Add(&screen, &Screen::ShowToll);
        GameManager::OnTollPaymentEnd.Add(&screen, &Screen::OpenGate);
        GameManager::OnTilangStart.Add(&screen, &Screen::ShowTilang);
        GameManager::OnTrafficStuck.Add(&screen, &Screen::Stuck);
        GameManager::OnTrafficEnd.Add(&screen, &Screen::Unstuck);
    }
    // Each Add needs its Remove with the same object and method, or a later test would call into a
    // destroyed Screen.
    ~Hub() override {
        GameManager::OnTransactionStart.Remove(&screen, &Screen::ShowMoney);
        GameManager::OnTransactionEnd.Remove(&screen, &Screen::HideMoney);
        GameManager::OnTollPaymentStart.Remove(&screen, &Screen::ShowToll);
        GameManager::OnTollPaymentEnd.Remove(&screen, &Screen::OpenGate);
        GameManager::OnTilangStart.Remove(&screen, &Screen::ShowTilang);
        GameManager::OnTrafficStuck.Remove(&screen, &Screen::Stuck);
        GameManager::OnTrafficEnd.Remove(&screen, &Screen::Unstuck);
    }
};

TEST_F(Hub, PaymentsAreFramedByTheBalancePanel) {
    GameManager::StartTollPayment();
    GameManager::PaidTollPayment();
    GameManager::StartTrafficStuck("Jalan macet");
    GameManager::EndTrafficStuck("Jalan macet");
    // Raises the end of a transaction though none is open here, so the panel is told to hide a
    // second time. Listeners have to cope with an unpaired end.
    GameManager::EndEmptyFuel();
    EXPECT_EQ(trace, (std::vector<std::string>{"show money", "toll dialog", "hide money", "gate open",
                                               "stuck Jalan macet", "clear Jalan macet", "hide money"}));
}

TEST_F(Hub, TicketWaitsThreeSecondsOfGameTimeThenGivesTheCameraBack) {
    BuildBus();
    auto& driver = eng::GameObject::Create("Supir", &busObject->transform());
    auto& police = eng::GameObject::Create("SceneTilang", &busObject->transform(), false);
    bus->supirGO = driver;
    bus->sceneTilangGO = police;
    // Turned as well as moved, to tell a local offset from a world one: 5.5 ahead and 2 to the
    // left of a bus heading +x is (105.5, 0, 52).
    busObject->transform().SetPosition({100, 0, 50});
    busObject->transform().SetEulerAngles({0, 90, 0});
    // Differs from the door view the ticket switches to, so giving the camera back can be seen.
    cam->SetView(eng::CarCamera::kOrbit);

    GameManager::StartTilang();
    EXPECT_EQ(trace, std::vector<std::string>{"show money"});
    EXPECT_EQ(cam->CurrentView(), eng::CarCamera::kDoor);
    EXPECT_FALSE(driver.activeSelf());
    EXPECT_TRUE(police.activeSelf());
    EXPECT_EQ(police.transform().parent(), nullptr);
    EXPECT_LT(eng::Distance(police.transform().position(), {105.5f, 0, 52}), 1e-3f);

    eng::Time::timeScale = 0.01f;  // paused: the sequence waits too
    // Ten seconds at a scale of 0.01 are only 0.1 of game time, well short of the three-second
    // wait.
    Advance(10.0);
    EXPECT_EQ(trace.size(), 1u);
    eng::Time::timeScale = 1.0f;
    Advance(3.0);
    EXPECT_EQ(trace.back(), "ticket dialog");
    // The police scene was detached from the bus, so moving the bus must not drag it along.
    busObject->transform().SetPosition({0, 0, 0});
    EXPECT_LT(eng::Distance(police.transform().position(), {105.5f, 0, 52}), 1e-3f) << "left standing in the world";

    GameManager::EndTilang();
    EXPECT_EQ(trace.back(), "hide money");
    EXPECT_EQ(cam->CurrentView(), eng::CarCamera::kOrbit);
    EXPECT_TRUE(driver.activeSelf());
    EXPECT_FALSE(police.activeSelf());
}

TEST_F(Hub, TicketEndsSilentlyWhenTheCityIsLeft) {
    BuildBus();
    GameManager::StartTilang();
    eng::Destroy(GameManager::_Instance->gameObject());
    // Longer than the wait, so a sequence that outlived its destroyed manager would have shown the
    // dialog by now.
    Advance(5.0);
    EXPECT_EQ(trace, std::vector<std::string>{"show money"});
}

TEST_F(Hub, ReEnablingTheBusLeavesOneRegistrationPerEvent) {
    BuildBus();
    // Taken as a baseline after the bus is built, because other listeners may be registered too. A
    // disable that failed to unregister would leave one too many after enabling, and the bus would
    // handle each trip start twice.
    size_t tripStart = GameManager::OnTripStart.count(), tripEnd = GameManager::OnTripEnd.count();
    busObject->SetActive(false);
    EXPECT_EQ(GameManager::OnTripStart.count(), tripStart - 1);
    busObject->SetActive(true);
    EXPECT_EQ(GameManager::OnTripStart.count(), tripStart);
    EXPECT_EQ(GameManager::OnTripEnd.count(), tripEnd);
}

}  // namespace
