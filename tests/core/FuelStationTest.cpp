// The fuel station: a bus stopped at a pump switches its engine off and the
// refill panel opens; the slider chooses the level, never below the tank's;
// buying charges the whole price shown once and fills the tank over time.
#include <string>

#include "core/BusFixture.h"
#include "core/EasySaveManager.h"
#include "core/MoneyManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StoreFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "road/PomBehaviour.h"
#include "road/SPBUManager.h"
#include "util/NumberFormat.h"

namespace {

using game::BusElementAssistant;
using game::MoneyManager;
using game::PomBehaviour;
using game::SPBUManager;

const eng::Vector3 kPumpAt{0.0f, 0.0f, 60.0f};
const eng::Vector3 kOutside{0.0f, 0.0f, -160.0f};
constexpr double kPhysicsSees = 0.05;
constexpr int32_t kStartingMoney = MoneyManager::kStartingMoney;

class FuelStation : public test::BusTest {
protected:
    FuelStation() { game::NumberFormat::SetSeparators(',', '.'); }
    ~FuelStation() override { game::NumberFormat::UseDeviceLocale(); }

    SPBUManager* spbu = nullptr;
    eng::Button* engineButton = nullptr;
    eng::GameObject* panel = nullptr;
    eng::GameObject* warning = nullptr;
    eng::GameObject* gauge = nullptr;
    int transactionsStarted = 0, transactionsEnded = 0;

    // The driving scene's part of it: money, the engine button as the driving
    // screen wires it, and the station manager with its panel, hint and gauge.
    void BuildStation(float tank, float litres) {
        BuildBus();
        AddShell();
        busObject->transform().SetPosition(kOutside);
        Frame();
        bus->maxFuel = tank;
        bus->fuel = litres;
        eng::GameObject::Create("Money").AddComponent<MoneyManager>();

        auto& engineObject = eng::GameObject::Create("EngineButton");
        engineButton = &engineObject.AddComponent<eng::Button>();
        engineButton->onClick.AddPersistent([car = eng::Ref<eng::CarController>(*vehicle)] {
            if (car) car->ToggleEngine();
        });

        auto& o = eng::GameObject::Create("SPBU", nullptr, false);
        spbu = &o.AddComponent<SPBUManager>();
        spbu->engineBtn = *engineButton;
        panel = &eng::GameObject::Create("SpbuPanel", nullptr, false);
        spbu->spbuAmount = panel;
        auto& slider = eng::GameObject::Create("LevelSlider", &panel->transform()).AddComponent<eng::Slider>();
        slider.onValueChanged.AddPersistent([this](float) { spbu->CalculateAmount(); });
        spbu->amountSlider = slider;
        spbu->amountLabel = eng::GameObject::Create("Litres", &panel->transform()).AddComponent<eng::Text>();
        spbu->priceLabel = eng::GameObject::Create("Price", &panel->transform()).AddComponent<eng::Text>();
        warning = &eng::GameObject::Create("SpbuWarning", nullptr, false);
        spbu->spbuWarning = warning;
        gauge = &eng::GameObject::Create("RefillGauge", nullptr, false);
        spbu->refillImage = gauge->AddComponent<eng::Image>();
        o.SetActive(true);

        game::GameManager::OnTransactionStart.Add(this, &FuelStation::CountStart);
        game::GameManager::OnTransactionEnd.Add(this, &FuelStation::CountEnd);
    }
    void TearDown() override {
        game::GameManager::OnTransactionStart.Remove(this, &FuelStation::CountStart);
        game::GameManager::OnTransactionEnd.Remove(this, &FuelStation::CountEnd);
    }
    // The scene goes (the bus writes its fuel as it is disabled) and a new, empty one begins.
    void NextCase() {
        TearDown();
        engine.reset();
        engine = std::make_unique<eng::Engine>();
        transactionsStarted = transactionsEnded = 0;
    }
    void CountStart() { ++transactionsStarted; }
    void CountEnd() { ++transactionsEnded; }

    // A pump on the bus's left as it drives north (+z): its x axis points east, to the lane.
    PomBehaviour& BuildPump(float turn = 0.0f) {
        auto& o = eng::GameObject::Create("Pom", nullptr, false);
        o.transform().SetPosition(kPumpAt);
        o.transform().SetEulerAngles({0.0f, turn, 0.0f});
        auto& zone = o.AddComponent<eng::BoxCollider>();
        zone.isTrigger = true;
        zone.size = {6.0f, 3.0f, 24.0f};
        zone.center = {0.0f, 1.5f, 0.0f};
        auto& pump = o.AddComponent<PomBehaviour>();
        o.SetActive(true);
        return pump;
    }
    void DriveTo(const eng::Vector3& at) {
        vehicle->Hold(0.0f, 0);
        busObject->transform().SetPosition(at);
        Advance(kPhysicsSees);
    }
    // The player presses the engine button; the starter needs a moment before the next press.
    void PressEngine() {
        ASSERT_TRUE(engineButton->Press());
        Advance(vehicle->engineStartDuration + 0.1);
    }
    void Choose(float level) { spbu->amountSlider->SetValue(level); }
    int32_t Money() const { return MoneyManager::Money(); }
};

TEST_F(FuelStation, AQuarterTankBoughtAtThePumpFillsToThreeFifthsInTwoSeconds) {
    BuildStation(65.0f, 13.0f);
    BuildPump();
    DriveTo(kPumpAt);
    EXPECT_TRUE(log.Contains(PomBehaviour::kMasukPom));
    EXPECT_TRUE(warning->activeSelf()) << "the hint to switch the engine off";
    PressEngine();
    ASSERT_TRUE(spbu->PanelOpen());
    EXPECT_FALSE(warning->activeSelf());
    EXPECT_EQ(transactionsStarted, 1) << "the balance panel opens with it";
    EXPECT_FLOAT_EQ(spbu->defaultValue, 0.2f);
    EXPECT_FLOAT_EQ(spbu->refillImage->fillAmount, 0.2f);

    Choose(0.6f);
    EXPECT_FLOAT_EQ(spbu->amount, 26.0f);
    EXPECT_FLOAT_EQ(spbu->price, 6500.0f);
    EXPECT_EQ(spbu->Charge(), 6500);
    EXPECT_EQ(spbu->amountLabel->text, "26.00");
    EXPECT_EQ(spbu->priceLabel->text, "6,500");

    spbu->CheckMoney();
    EXPECT_EQ(Money(), kStartingMoney - 6500);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(transactionsEnded, 1);
    EXPECT_TRUE(SPBUManager::Refilling());
    EXPECT_TRUE(gauge->activeSelf());
    Advance(1.0);
    EXPECT_NEAR(BusElementAssistant::Fuel(), 26.0f, 0.3f) << "halfway: 13 l a second";
    Advance(1.0);
    EXPECT_NEAR(BusElementAssistant::Fuel(), 39.0f, 0.01f) << "two seconds after buying";
    Advance(0.05);
    EXPECT_FALSE(SPBUManager::Refilling());
    EXPECT_FLOAT_EQ(BusElementAssistant::Fuel(), 39.0f) << "it ends at the level bought";
    EXPECT_NEAR(spbu->refillImage->fillAmount, 0.6f, 1e-5f);
    Advance(SPBUManager::kGaugeHideDelay + 0.1);
    EXPECT_FALSE(gauge->activeSelf()) << "the full gauge goes a second after the refill";
    EXPECT_EQ(Money(), kStartingMoney - 6500) << "charged once";
}

TEST_F(FuelStation, TheSliderSnapsBackToTheLevelTheTankHolds) {
    BuildStation(65.0f, 13.0f);
    SPBUManager::ShowAmount();
    for (float below : {0.1f, 0.0f, 0.19f}) {
        SCOPED_TRACE(below);
        Choose(0.5f);
        Choose(below);
        EXPECT_FLOAT_EQ(spbu->amountSlider->value(), 0.2f);
        EXPECT_EQ(spbu->amount, 0.0f);
        EXPECT_EQ(spbu->amountLabel->text, "0.00");
        EXPECT_EQ(spbu->priceLabel->text, "0");
    }
}

TEST_F(FuelStation, SwitchingTheEngineOffReopensThePanelUntilFuelIsBought) {
    BuildStation(65.0f, 13.0f);
    BuildPump();
    DriveTo(kPumpAt);
    PressEngine();  // off
    ASSERT_TRUE(spbu->PanelOpen());
    spbu->EndTransaction();
    PressEngine();  // on: the starter turns, no panel
    EXPECT_FALSE(spbu->PanelOpen());
    EXPECT_TRUE(vehicle->engineRunning);
    PressEngine();  // off again
    ASSERT_TRUE(spbu->PanelOpen()) << "closed without buying: the pump still listens";
    EXPECT_EQ(transactionsStarted, 2);
    EXPECT_EQ(transactionsEnded, 1);

    Choose(0.4f);
    spbu->CheckMoney();
    Advance(2.0);
    PressEngine();  // on
    PressEngine();  // off
    EXPECT_FALSE(spbu->PanelOpen()) << "after a purchase this pump opens no second one";
    EXPECT_EQ(Money(), kStartingMoney - 13 * 250);

    // Leaving and coming back arms it again.
    DriveTo(kOutside);
    DriveTo(kPumpAt);
    PressEngine();  // on
    PressEngine();  // off
    EXPECT_TRUE(spbu->PanelOpen());
}

TEST_F(FuelStation, AtTheWrongSideNoHintShowsButTheEngineStillOpensThePanel) {
    BuildStation(65.0f, 13.0f);
    BuildPump(180.0f);  // its x axis points west, away from the lane
    DriveTo(kPumpAt);
    EXPECT_TRUE(log.Contains(PomBehaviour::kWrongSide));
    EXPECT_FALSE(warning->activeSelf());
    PressEngine();
    EXPECT_TRUE(spbu->PanelOpen());
    DriveTo(kOutside);
    EXPECT_FALSE(spbu->PanelOpen()) << "leaving the pump closes its panel";
    EXPECT_EQ(transactionsEnded, 1);
    EXPECT_EQ(Money(), kStartingMoney);
}

TEST_F(FuelStation, TheEmptyTankPriceIsThePricePerLitreTimesTheLitres) {
    EXPECT_FLOAT_EQ(SPBUManager::GetPrice(9.75f), 2437.5f) << "no station in the scene: the default price";
    BuildStation(65.0f, 0.0f);
    EXPECT_FLOAT_EQ(SPBUManager::GetPrice(BusElementAssistant::GetCapacityByPercentage(0.15f)), 2437.5f);
    spbu->pricePerLitre = 300;
    EXPECT_FLOAT_EQ(SPBUManager::GetPrice(9.75f), 2925.0f);
}

// A level the panel cannot sell: the store's default 100 l read into a 65 l
// tank, a full tank, a price that would pay the player. Nothing moves.
TEST_F(FuelStation, AChargeOfZeroOrLessIsRefusedAndTheRangeNeverInverts) {
    struct Case {
        const char* what;
        float litres;
        int32_t pricePerLitre;
    };
    for (const Case c : {Case{"more than the tank", 100.0f, 250}, Case{"a full tank", 65.0f, 250},
                         Case{"a negative price", 13.0f, -250}}) {
        SCOPED_TRACE(c.what);
        BuildStation(65.0f, c.litres);
        spbu->pricePerLitre = c.pricePerLitre;
        log.Clear();
        SPBUManager::ShowAmount();
        EXPECT_LE(spbu->defaultValue, 1.0f);
        Choose(1.0f);
        EXPECT_GE(spbu->amount, 0.0f);
        EXPECT_LE(spbu->Charge(), 0);
        spbu->CheckMoney();
        EXPECT_EQ(Money(), kStartingMoney);
        EXPECT_FALSE(SPBUManager::Refilling());
        EXPECT_TRUE(spbu->PanelOpen()) << "the panel stays for another choice";
        EXPECT_TRUE(log.Contains(SPBUManager::kNothingToBuy));
        NextCase();
    }
}

// The price label shows the whole number charged, for levels whose litres
// times the price per litre have a fraction, or would in floating point.
TEST_F(FuelStation, ThePriceShownIsThePriceCharged) {
    struct Case {
        float level;
        const char* litres;
        const char* shown;
        int32_t charged;
    };
    for (const Case c : {Case{0.15f, "9.75", "2,437", 2437}, Case{0.6f, "39.00", "9,750", 9750},
                         Case{0.29f / 65.0f, "0.29", "72", 72}, Case{1.0f, "65.00", "16,250", 16250}}) {
        SCOPED_TRACE(c.litres);
        BuildStation(65.0f, 0.0f);
        eng::StoreFile::Default().save().Save(MoneyManager::MONEY_KEY, 20000);
        MoneyManager::_Instance->gameObject().SetActive(false);
        MoneyManager::_Instance->gameObject().SetActive(true);
        SPBUManager::ShowAmount();
        Choose(c.level);
        EXPECT_EQ(spbu->amountLabel->text, c.litres);
        EXPECT_EQ(spbu->priceLabel->text, c.shown);
        spbu->CheckMoney();
        EXPECT_EQ(Money(), 20000 - c.charged);
        NextCase();
    }
}

TEST_F(FuelStation, ToppingUpANearlyFullTankEndsWhenTheGaugeIsFull) {
    BuildStation(65.0f, 64.935f);  // 0.999 of the tank: the 0.065 l shown as 0.07 l would pass full
    SPBUManager::ShowAmount();
    Choose(1.0f);
    EXPECT_EQ(spbu->amountLabel->text, "0.07");
    spbu->CheckMoney();
    ASSERT_TRUE(SPBUManager::Refilling());
    Advance(0.1);
    EXPECT_FALSE(SPBUManager::Refilling());
    EXPECT_FLOAT_EQ(BusElementAssistant::Fuel(), 65.0f) << "full, not over";
    EXPECT_FLOAT_EQ(spbu->refillImage->fillAmount, 1.0f);
    Advance(SPBUManager::kGaugeHideDelay + 0.1);
    EXPECT_FALSE(gauge->activeSelf());
}

TEST_F(FuelStation, NotEnoughMoneyKeepsThePanelOpenAndMovesNothing) {
    BuildStation(65.0f, 0.0f);
    auto& popup = eng::GameObject::Create("NotEnough", nullptr, false);
    MoneyManager::_Instance->notEnoughMoneyGO = popup;
    SPBUManager::ShowAmount();
    Choose(1.0f);  // 16250 against 10000
    spbu->CheckMoney();
    EXPECT_TRUE(popup.activeSelf());
    EXPECT_TRUE(spbu->PanelOpen());
    EXPECT_EQ(Money(), kStartingMoney);
    EXPECT_FALSE(SPBUManager::Refilling());
    EXPECT_EQ(BusElementAssistant::Fuel(), 0.0f);
}

// A refill cut short delivers what was paid for, at once: the tank and the
// store hold the level bought, and the money went once.
TEST_F(FuelStation, ARefillCutShortByLeavingThePumpOrTheSceneDeliversWhatWasPaidOnce) {
    for (const bool sceneGoes : {false, true}) {
        SCOPED_TRACE(sceneGoes ? "the scene goes" : "the bus leaves the pump");
        BuildStation(65.0f, 13.0f);
        BuildPump();
        DriveTo(kPumpAt);
        PressEngine();
        Choose(0.6f);
        spbu->CheckMoney();
        spbu->CheckMoney();  // a second press finds the panel closed
        Advance(0.5);
        ASSERT_TRUE(SPBUManager::Refilling());
        if (sceneGoes) {
            eng::Destroy(spbu->gameObject());
            Frame();
            EXPECT_FLOAT_EQ(game::EasySaveManager::FuelInTank(65.0f), 39.0f) << "stored as bought";
        } else {
            DriveTo(kOutside);
            EXPECT_FALSE(SPBUManager::Refilling());
        }
        EXPECT_FLOAT_EQ(BusElementAssistant::Fuel(), 39.0f);
        EXPECT_EQ(Money(), kStartingMoney - 6500);
        EXPECT_EQ(transactionsStarted, transactionsEnded);
        NextCase();
        eng::StoreFile::Default().save().Delete(MoneyManager::MONEY_KEY);
    }
}

}  // namespace
