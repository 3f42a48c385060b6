// The driving screen's trip result and payment dialogs in the Showroom: the
// result's line items for a known trip, the lifetime statistics counted once
// per trip, the payout on continue (once, however often it is pressed), the
// doubling video, sums at the largest values, and the ticket, toll and empty
// tank paid with enough money, with too little, and with a rewarded video
// through the placeholder ads and through the ad library's desktop stand-in.
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/ApiAds.h"
#include "core/BusElementAssistant.h"
#include "core/EasySaveManager.h"
#include "core/GameManager.h"
#include "core/TeloletGroup.h"
#include "core/MoneyManager.h"
#include "device/fakes/FakeLinkOpener.h"
#include "device/fakes/FakeSocialGames.h"
#include "game_hud/HudFixture.h"
#include "online/GPGSIds.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudioOutput.h"
#include "platform/device/Device.h"
#include "platform/device/StandInJavaBridge.h"
#include "platform/store/Prefs.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StoreFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarController.h"
#include "ui/RateManager.h"
#include "util/NumberFormat.h"

namespace {

using game::BusElementAssistant;
using game::EasySaveManager;
using game::GameManager;
using game::MoneyManager;
using game::UIManager;

// Drives trips and payments through the static GameManager events and the singletons of a loaded
// Showroom, then reads back labels, saved totals, sounds and reported scores. A test loads the
// scene first, because the helpers dereference the live bus, money manager and screen. It then
// sets the balance and the trip, raises the road event, and pays, continues or watches a video.
// Payment adds openers for the three payment dialogs, and PaymentOnPhonePath swaps the placeholder
// video for answers scripted on the Java bridge. The ad flags are static and the career totals are
// saved, so they carry over from one scene load to the next within a test.
class TripDialogs : public test::HudTest {
protected:
    // Owned by the device registry once installed; this raw pointer is kept so the tests can read
    // the reports.
    fake::SocialGames* social = nullptr;

    TripDialogs() {
        ForgetAdBridge();
        auto s = std::make_unique<fake::SocialGames>();
        // The pointer has to be taken before the move below, which leaves s empty.
        social = s.get();
        social->SetSignedIn(true);
        eng::Device::Install(std::move(s));
        // Fixed separators keep expected texts such as "6,700" and "40.00" the same on a machine
        // with another locale.
        game::NumberFormat::SetSeparators(',', '.');
    }
    ~TripDialogs() override {
        // The engine goes down first, so no scene object is still running when the ad statics it
        // may use are cleared.
        engine.reset();
        ForgetAdBridge();
        game::NumberFormat::UseDeviceLocale();
    }
    // These statics outlive the engine. Left set, an initialised bridge or the phone path would
    // leak into the next test, which expects the placeholder ads.
    static void ForgetAdBridge() {
        game::ApiAds::isInit = false;
        game::ApiAds::playerClassAds.clear();
        game::ApiAds::devicePathOnDesktop = false;
    }

    BusElementAssistant& Bus() { return *BusElementAssistant::_Instance; }
    MoneyManager& Money() { return *MoneyManager::_Instance; }
    // Writes both the running balance and the saved one, so they agree whichever the code under
    // test reads. Needs a loaded scene, since Money() dereferences the instance.
    void SetBalance(int32_t v) {
        Money().money = v;
        eng::StoreFile::Default().save().Save(MoneyManager::MONEY_KEY, v);
    }
    // The trip so far: raw kilometres, seats taken and telolet cheers.
    void Trip(float rawKm, int passengers, int32_t telolet) {
        // Raw kilometres are a sixteenth of what the result shows: 2.5 here reads as 40.00 there.
        Bus().totalDistance = rawKm;
        // Chair() takes one seat per call and gives null when it has none to offer. The assertion
        // then leaves this helper but not the calling test, which goes on with fewer passengers.
        for (int i = 0; i < passengers; ++i) ASSERT_NE(BusElementAssistant::Chair(), nullptr) << "seat " << i;
        Bus().teloletCount = telolet;
    }
    // A missing label yields a text that no expectation matches, so the check fails with a
    // readable value instead of a null dereference.
    static std::string Shown(const eng::Ref<eng::Text>& t) { return t ? t->text : "(no label)"; }
    // A running count, so callers note it beforehand and compare the difference.
    static int Played(const char* sound) { return eng::Audio::Sink()->Count(sound); }
    // Counts exact matches of kind, id and value. Expecting 1 therefore catches a report sent
    // twice as well as one with the wrong amount.
    int Reports(const std::string& kind, const std::string& id, int64_t value) const {
        int n = 0;
        for (const auto& r : social->reports) n += r.kind == kind && r.id == id && r.value == value;
        return n;
    }
};

// Runs the same trip with both bodies, so only the fare differs. The double-decker takes 350 a
// seat: 2,000 + 3,500 + 1,200 = 6,700. The standard body takes 225: 2,000 + 2,250 + 1,200 = 5,450.
TEST_F(TripDialogs, TheResultItemisesAKnownTripAtEachBodysFare) {
    struct Case {
        bool sdd;
        const char* fares;
        const char* subtotal;
        const char* total;
        int32_t income;
    };
    // 2.5 raw km shows as 40 km at 50 a km; 10 seated; 12 cheers at 100 each.
    for (const Case& c : {Case{true, "3,500", "6700", "6,700", 6700}, Case{false, "2,250", "5450", "5,450", 5450}}) {
        SCOPED_TRACE(c.sdd ? "double-decker" : "standard body");
        // Saved before the load, so that the bus of this pass starts with the chosen body.
        EasySaveManager::SetIsSDD(c.sdd);
        // The fake lives through both passes; without this the first pass's reports could be
        // counted in the second.
        social->reports.clear();
        LoadShowroom();
        Bus().bonusDistance = 50;
        Trip(2.5f, 10, 12);
        // Seeds a saved cheer count, so the later check for 0 shows that ending the trip cleared
        // it and did not merely read the default.
        eng::StoreFile::Default().save().Save(EasySaveManager::LAST_TELOLET, 12);
        // Career totals persist across the scene loads, so the second pass starts from the first
        // one's 40 km, 10 passengers and 6,700. The checks compare against these values for that
        // reason.
        const float distanceBefore = EasySaveManager::Distance();
        const int32_t passengersBefore = EasySaveManager::Passenger(), incomeBefore = EasySaveManager::Income();
        GameManager::EndTrip();

        UIManager& ui = Hud();
        ASSERT_TRUE(ui.IsResultOpen());
        EXPECT_TRUE(ui.resultGO->activeSelf());
        EXPECT_EQ(Shown(ui.distanceResult), "40.00");
        EXPECT_EQ(Shown(ui.distanceBonusResult), "2,000");
        EXPECT_EQ(Shown(ui.passengerResult), "10");
        EXPECT_EQ(Shown(ui.passengerBonusResult), c.fares);
        EXPECT_EQ(Shown(ui.teloletResult), "12");
        EXPECT_EQ(Shown(ui.teloletBonusResult), "1200") << "the telolet bonus is not grouped";
        EXPECT_EQ(Shown(ui.subTotalLabel), c.subtotal) << "nor is the subtotal";
        EXPECT_EQ(Shown(ui.dendaResult), "0");
        EXPECT_EQ(Shown(ui.totalLabel), c.total);
        EXPECT_EQ(ui.total, c.income);
        // The live passenger counters are already back at zero while the result still shows the 10
        // carried.
        EXPECT_EQ(Shown(ui.passengerLabel), "0");
        EXPECT_EQ(Shown(ui.passengerLabel2), "0");
        EXPECT_TRUE(ui.resultIklan->interactable);
        EXPECT_EQ(eng::StoreFile::Default().save().LoadInt(EasySaveManager::LAST_TELOLET, 0), 0)
            << "no cheers are left for a resumed drive to pay again";

        EXPECT_FLOAT_EQ(EasySaveManager::Distance(), distanceBefore + 40.0f);
        EXPECT_EQ(EasySaveManager::Passenger(), passengersBefore + 10);
        EXPECT_EQ(EasySaveManager::Income(), incomeBefore + c.income);
        // The distance achievements advance by the 40 km shown, not by the raw 2.5, and the
        // passenger ones below by the 10 seated.
        for (const char* id : {game::GPGSIds::achievement_beginner_bus_driver, game::GPGSIds::achievement_serious_bus_driver,
                               game::GPGSIds::achievement_experienced_bus_driver})
            EXPECT_EQ(Reports("increment", id, 40), 1) << id;
        for (const char* id : {game::GPGSIds::achievement_newbie_driver, game::GPGSIds::achievement_senior_driver,
                               game::GPGSIds::achievement_elite_driver})
            EXPECT_EQ(Reports("increment", id, 10), 1) << id;
        // The lifetime totals go to the leaderboards as they now stand.
        EXPECT_EQ(Reports("score", game::GPGSIds::leaderboard_income_leader, EasySaveManager::Income()), 1);
        // The leaderboard takes whole numbers, so the fraction of the lifetime distance is cut
        // off.
        EXPECT_EQ(Reports("score", game::GPGSIds::leaderboard_distance_leader, int64_t(EasySaveManager::Distance())), 1);
        EXPECT_EQ(Reports("score", game::GPGSIds::leaderboard_passengers_leader, EasySaveManager::Passenger()), 1);
        Hud().CloseResult();
    }
}

TEST_F(TripDialogs, TenCheersOfTheChildrenAddAThousandToTheResult) {
    LoadShowroom();
    auto* children = eng::FindObjectOfType<game::TeloletGroup>();
    ASSERT_TRUE(children) << "the Showroom's crowd";
    for (int cheer = 0; cheer < 10; ++cheer) {
        children->Activate();
        Bus().Telolet1On();
        Bus().Telolet2On();  // a second telolet at the same chant pays nothing more
        // The group pays again only once it has been away (streamed out) and back.
        children->gameObject().SetActive(false);
        children->gameObject().SetActive(true);
    }
    // Ten, not twenty: the second telolet pressed in each round added nothing.
    ASSERT_EQ(BusElementAssistant::TeloletCount(), 10);
    GameManager::EndTrip();
    Frame();
    EXPECT_EQ(Shown(Hud().teloletResult), "10");
    EXPECT_EQ(Shown(Hud().teloletBonusResult), "1000");
    EXPECT_EQ(Hud().total, 1000) << "a standing bus with no passengers earns the cheers alone";
}

TEST_F(TripDialogs, ContinuePaysOnceThenTheNextTripStartsEmpty) {
    LoadShowroom();
    SetBalance(10000);
    Bus().bonusDistance = 50;
    // The parts add up to 800 + 450 + 100 = 1,350, which takes the balance from 10,000 to 11,350.
    Trip(1.0f, 2, 1);  // 16 km: 800; 2 x 225; 100
    int tripsStarted = 0, continued = 0;
    // The listeners are declared after the counters they write to, so they are destroyed first and
    // no event can reach a counter that is gone.
    test::Listening<> start(GameManager::OnTripStart, [&] { ++tripsStarted; });
    test::Listening<> cont(UIManager::OnContinue, [&] { ++continued; });
    GameManager::EndTrip();
    Frame();
    // Counted after the trip has ended, so that a sound made by opening the result would not pass
    // for the payout's.
    const int moneySounds = Played("Get_Money");
    ASSERT_EQ(Hud().total, 1350);

    // Goes through the pointer router, which also covers the button's wiring; the direct call
    // after it plays the second press.
    Tap("ContinueButton");
    Hud().CloseResult();  // pressed again as the dialog goes
    EXPECT_EQ(Money().money, 11350);
    EXPECT_EQ(MoneyManager::Money(), 11350) << "saved at once";
    EXPECT_EQ(Played("Get_Money"), moneySounds + 1);
    EXPECT_EQ(tripsStarted, 1);
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(Hud().IsResultOpen());
    EXPECT_FALSE(Hud().resultGO->activeSelf());
    EXPECT_LT(BusElementAssistant::TotalDistance(), 0.01f) << "at most the frame since";
    EXPECT_EQ(BusElementAssistant::TotalPassenger(), 0);
    EXPECT_EQ(BusElementAssistant::TeloletCount(), 0) << "the cheers were paid; the next trip counts its own";
}

TEST_F(TripDialogs, ATripIsCountedOnceAndAnEmptyTripShowsZerosAndStillPays) {
    LoadShowroom();
    SetBalance(500);
    Bus().bonusDistance = 50;
    Trip(0.5f, 3, 0);  // 8 km: 400; 3 x 225 = 675
    GameManager::EndTrip();
    GameManager::EndTrip();  // a second trip end before the player continued
    // Had the second trip end counted again, these would read 6 passengers, 16 km and an income of
    // 2,150.
    EXPECT_EQ(EasySaveManager::Passenger(), 3);
    EXPECT_FLOAT_EQ(EasySaveManager::Distance(), 8.0f);
    EXPECT_EQ(EasySaveManager::Income(), 1075);
    EXPECT_EQ(Reports("increment", game::GPGSIds::achievement_newbie_driver, 3), 1);
    Hud().CloseResult();
    EXPECT_EQ(Money().money, 1575);

    // The next trip goes nowhere and carries nobody.
    const int moneySounds = Played("Get_Money");
    GameManager::EndTrip();
    // Distance is printed with two decimals and the other figures without, hence the two accepted
    // forms of zero.
    for (const auto& label : {Hud().distanceResult, Hud().distanceBonusResult, Hud().passengerResult,
                              Hud().passengerBonusResult, Hud().teloletResult, Hud().teloletBonusResult,
                              Hud().subTotalLabel, Hud().dendaResult, Hud().totalLabel})
        EXPECT_TRUE(Shown(label) == "0" || Shown(label) == "0.00") << Shown(label);
    Hud().CloseResult();
    EXPECT_EQ(Money().money, 1575);
    EXPECT_EQ(Played("Get_Money"), moneySounds + 1) << "paying 0 still sounds";
    EXPECT_EQ(EasySaveManager::Passenger(), 3);
    EXPECT_EQ(EasySaveManager::Income(), 1075);
}

TEST_F(TripDialogs, AWatchedVideoDoublesThePayoutOnceButNotTheIncome) {
    LoadShowroom();
    SetBalance(0);
    // Overrides the body's own fare. With one passenger, no distance and no cheers the total is
    // exactly 1,234, and doubling it to 2,468 still shows the digit grouping.
    Bus().passengerFee = 1234;
    Trip(0.0f, 1, 0);
    GameManager::EndTrip();
    ASSERT_EQ(Hud().total, 1234);

    Tap("DoubleButton");  // the placeholder video counts down a second
    EXPECT_EQ(Hud().total, 1234) << "not before the video ends";
    // Long enough for the placeholder's one-second countdown to run out.
    Advance(1.5);
    EXPECT_EQ(Hud().total, 2468);
    EXPECT_EQ(Shown(Hud().totalLabel), "2,468");
    EXPECT_FALSE(Hud().resultIklan->interactable);
    // Tries both ways to a second doubling, the direct call and another video; either one taking
    // effect would show 4,936.
    Hud().DoubleResult();
    Hud().ShowRewardsResult();
    Advance(1.5);
    EXPECT_EQ(Hud().total, 2468) << "a total doubles once";
    Hud().CloseResult();
    EXPECT_EQ(Money().money, 2468);
    // The career income was booked when the trip ended, so the doubled payout does not change it.
    EXPECT_EQ(EasySaveManager::Income(), 1234);
}

// Every figure at the largest value its store or counter can hold: nothing
// wraps round to a negative sum.
TEST_F(TripDialogs, TheLargestTripAndCareerSumsStopAtTheLargestInt) {
    LoadShowroom();
    SetBalance(MoneyManager::MAX_MONEY);
    // Both career totals start just under the limit, so this trip must push them past it: two
    // passengers on top of INT32_MAX - 1 would overflow by one.
    EasySaveManager::SetIncome(INT32_MAX - 5);
    EasySaveManager::SetPassenger(INT32_MAX - 1);
    Bus().bonusDistance = INT32_MAX;
    Bus().passengerFee = INT32_MAX;
    Trip(BusElementAssistant::kMostRawKm, 2, INT32_MAX);
    // One cheer more than the counter can hold; it has to stay at the limit instead of turning
    // negative.
    BusElementAssistant::IncreaseTeloletScore(1);
    EXPECT_EQ(BusElementAssistant::TeloletCount(), INT32_MAX);
    EXPECT_EQ(BusElementAssistant::TeloletBonus(), INT32_MAX);
    EXPECT_EQ(BusElementAssistant::PassengerBonus(), INT32_MAX);
    EXPECT_EQ(BusElementAssistant::DistanceBonus(), INT32_MAX);

    GameManager::EndTrip();
    // The three bonuses are each at the limit already, so adding them up has to saturate too.
    EXPECT_EQ(Hud().total, INT32_MAX);
    EXPECT_EQ(Shown(Hud().subTotalLabel), "2147483647");
    EXPECT_EQ(EasySaveManager::Income(), INT32_MAX);
    EXPECT_EQ(EasySaveManager::Passenger(), INT32_MAX);
    Hud().ShowRewardsResult();
    Advance(1.5);
    EXPECT_EQ(Hud().total, INT32_MAX) << "doubled, it stops at the largest int";
    Hud().CloseResult();
    // The balance was at its cap before the payout, and adding the largest total leaves it there.
    EXPECT_EQ(Money().money, MoneyManager::MAX_MONEY);
}

TEST_F(TripDialogs, EachResultAsksForARatingUntilThePlayerAgrees) {
    auto links = std::make_unique<fake::LinkOpener>();
    // Taken before the pointer is moved into the device registry, which then owns the opener.
    fake::LinkOpener& opened = *links;
    eng::Device::Install(std::move(links));
    LoadShowroom();
    auto& rate = eng::GameObject::Create("RateManager").AddComponent<game::RateManager>();
    rate.ratePopup = eng::GameObject::Create("RatePopup", nullptr, false);
    // Must be a link that IsAllowed accepts, since the fake files others under refused and the
    // final check on opened would fail.
    rate.androidLink = "https://play.google.com/store/apps/details?id=com.halte";
    struct Answer {
        void (game::RateManager::*answer)();
        bool asksAgain;
    };
    // Agree has to come last: it ends the asking for good, so an answer tried after it would find
    // no popup. Later and Never both let the next result ask again.
    for (const Answer a : {Answer{&game::RateManager::Later, true}, Answer{&game::RateManager::Never, true},
                           Answer{&game::RateManager::Agree, false}}) {
        GameManager::EndTrip();
        EXPECT_TRUE(rate.ratePopup->activeSelf());
        (rate.*a.answer)();
        EXPECT_FALSE(rate.ratePopup->activeSelf());
        Hud().CloseResult();
        GameManager::EndTrip();
        EXPECT_EQ(rate.ratePopup->activeSelf(), a.asksAgain);
        // After Later or Never the second trip end has left the popup open; hiding it lets the
        // next pass prove that its own trip end opens it.
        rate.ratePopup->SetActive(false);
        Hud().CloseResult();
    }
    EXPECT_EQ(eng::Prefs::Default().GetString(game::RateManager::kRateKey), "Already");
    // Exactly one link, so Later and Never opened nothing.
    EXPECT_EQ(opened.opened, std::vector<std::string>{rate.androidLink});
}

// --- Payments -------------------------------------------------------------------

struct PaymentCase {
    const char* name;
    std::function<void()> open;         // the road event that opens it
    // Member pointers rather than bound calls, because each pass loads a new scene and the call
    // must go to the screen that is live then.
    bool (UIManager::*isOpen)() const;
    void (UIManager::*pay)();
    void (UIManager::*video)();
    eng::Event<>* ended;                // the hub's end event, raised once when it closes
};

// The order matters: the test of exact prices pairs its price list with these rows by index, and
// another test relies on the empty tank coming last.
std::vector<PaymentCase> Payments() {
    return {
        {"ticket", [] { GameManager::StartTilang(); }, &UIManager::IsTilangOpen, &UIManager::BayarTilang,
         &UIManager::ShowRewardsTilang, &GameManager::OnTilangEnd},
        {"toll", [] { GameManager::StartTollPayment(); }, &UIManager::IsTollPaymentOpen, &UIManager::BayarToll,
         &UIManager::ShowRewardsTollPayment, &GameManager::OnTollPaymentEnd},
        {"empty tank", [] { GameManager::StartEmptyFuel(); }, &UIManager::IsEmptyFuelOpen, &UIManager::BuyEmptyFuel,
         &UIManager::ShowRewardsEmptyFuel, &GameManager::OnEmptyFuelEnd},
    };
}

class Payment : public TripDialogs {
protected:
    // A fresh Showroom whose bus arrives with fuel: the last one's empty tank
    // (left in the store as it went) would open the rescue at once.
    void LoadShowroomWithFuel() {
        // The first load in a test may have no bus yet to refill.
        if (BusElementAssistant::_Instance) BusElementAssistant::SetFuel(50.0f);
        LoadShowroom();
        ASSERT_FALSE(Hud().IsEmptyFuelOpen());
    }
    // Opens a payment the way the road does (the officer walks up for 3 s first).
    void Open(const PaymentCase& c) {
        c.open();
        // A tenth of a second beyond the officer's walk. The toll and the empty tank open at once
        // and simply stay open meanwhile.
        Advance(3.1);
        ASSERT_TRUE((Hud().*c.isOpen)()) << c.name;
    }
};

TEST_F(Payment, EachDialogShowsItsAmountAndTheBalanceBesideIt) {
    LoadShowroom();
    Bus().maxFuel = 65.0f;
    GameManager::StartTilang();
    Advance(3.1);
    EXPECT_TRUE(Hud().tilangGO->activeSelf());
    EXPECT_TRUE(Hud().tilangAds->activeSelf());
    EXPECT_EQ(Shown(Hud().tilangLabel), "1,000");
    EXPECT_TRUE(Money().moneyGO->activeSelf()) << "the balance shows while a payment is open";
    EXPECT_EQ(Shown(Money().moneyLabel2), "10,000");
    Hud().BayarTilang();
    EXPECT_FALSE(Money().moneyGO->activeSelf());

    eng::Prefs::Default().SetInt(UIManager::kBiayaTollKey, 12500);
    GameManager::StartTollPayment();
    EXPECT_EQ(Shown(Hud().tollLabel), "12,500") << "the fee is the preference's";
    // The toll of 12,500 exceeds the 9,000 left after the first fine, so this press is refused and
    // the dialog stays open.
    Hud().BayarToll();
    eng::Prefs::Default().SetInt(UIManager::kDendaTilangKey, -300);  // a damaged preference
    // A negative fine would pay the player, so the stored -300 must give way to the default of
    // 1,000. The balance goes 10,000, 9,000, 8,000.
    GameManager::StartTilang();
    Advance(3.1);
    EXPECT_EQ(Shown(Hud().tilangLabel), "1,000");
    Hud().BayarTilang();
    EXPECT_EQ(Money().money, 8000) << "two fines paid, the fine of the damaged preference as the default; the toll refused";
    EXPECT_TRUE(Hud().IsTollPaymentOpen());
    // The bad preference is also logged, with its key and the value found.
    EXPECT_TRUE(log.Contains("\"DendaTilang\" holds -300"));

    // 15% of a 65-litre tank is 9.75 l; at 250 a litre 2,437.5, cut to 2,437; a fifth more is 2,924.4.
    GameManager::StartEmptyFuel();
    EXPECT_EQ(Hud().emptyFuelPrice, 2924);
    EXPECT_EQ(Shown(Hud().emptyFuelPriceLabel), "2,924");
    EXPECT_TRUE(Hud().emptyFuelGo->activeSelf());
    EXPECT_FALSE(Car().canControl) << "the empty tank stops the bus";
}

TEST_F(Payment, EnoughMoneyPaysOnceAndClosesTooLittleLeavesTheTicketAndTollOpen) {
    // Matched by index to Payments(): the default fine, the default toll, and the rescue price for
    // a 65-litre tank.
    const std::vector<int32_t> prices{1000, 500, 2924};
    const std::vector<PaymentCase> cases = Payments();
    for (size_t i = 0; i < cases.size(); ++i) {
        const PaymentCase& c = cases[i];
        for (const bool enough : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (enough ? ", exactly enough" : ", one short"));
            LoadShowroomWithFuel();
            Bus().maxFuel = 65.0f;
            BusElementAssistant::SetFuel(0.0f);
            // One short is the tightest refusal: 999 for the fine of 1,000, which also makes the
            // reported shortfall exactly 1.
            const int32_t balance = enough ? prices[i] : prices[i] - 1;
            SetBalance(balance);
            int ends = 0, transactionsEnded = 0;
            test::Listening<> end(*c.ended, [&] { ++ends; });
            test::Listening<> money(GameManager::OnTransactionEnd, [&] { ++transactionsEnded; });
            Open(c);
            (Hud().*c.pay)();
            (Hud().*c.pay)();  // pressed twice
            Frame();

            // The rescue is the exception: it closes and refuels the bus even when the money is
            // short, as a bus without fuel could not go on. The ticket and the toll stay open
            // until they are paid or waived.
            const bool rescue = c.pay == &UIManager::BuyEmptyFuel;
            const bool closes = enough || rescue;
            EXPECT_EQ((Hud().*c.isOpen)(), !closes);
            // The second press meets either a closed dialog or one still short of money, and must
            // not raise the end event again.
            EXPECT_EQ(ends, closes ? 1 : 0);
            EXPECT_EQ(transactionsEnded, closes ? 1 : 0);
            // A short balance is left whole, so the rescue does not take what little there is.
            EXPECT_EQ(Money().money, enough ? 0 : balance) << "paid once, or not at all";
            EXPECT_EQ(Money().notEnoughMoneyGO->activeSelf(), !enough);
            if (!enough) {
                EXPECT_EQ(Shown(Money().notEnoughLabel), "UANG ANDA KURANG <color=red>1</color>");
            }
            if (rescue) {
                EXPECT_FLOAT_EQ(BusElementAssistant::Fuel(), 9.75f) << "the rescue fuel comes either way";
                EXPECT_TRUE(Car().canControl);
            }
        }
    }
}

TEST_F(Payment, AWatchedPlaceholderVideoWaivesEachPaymentAfterItsCountdown) {
    for (const PaymentCase& c : Payments()) {
        SCOPED_TRACE(c.name);
        LoadShowroomWithFuel();
        Bus().maxFuel = 65.0f;
        BusElementAssistant::SetFuel(0.0f);
        SetBalance(5000);
        int ends = 0;
        test::Listening<> end(*c.ended, [&] { ++ends; });
        Open(c);
        (Hud().*c.video)();
        // A single frame falls well inside the countdown, so the dialog must still be open.
        Frame();
        EXPECT_TRUE((Hud().*c.isOpen)()) << "open while the video plays";
        Advance(1.5);
        EXPECT_FALSE((Hud().*c.isOpen)());
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(Money().money, 5000) << "free";
    }
    // The empty tank was the last case, so its bus is still the live one: 15% of 65 litres.
    EXPECT_FLOAT_EQ(BusElementAssistant::Fuel(), 9.75f);
}

TEST_F(Payment, ATankLeftEmptyStopsTheBusAtTheStartUntilTheRescueFuelIsIn) {
    // Written to the save before the scene loads, unlike BusElementAssistant::SetFuel, which acts
    // on the running bus.
    EasySaveManager::SetFuel(0.0f);
    LoadShowroom();
    ASSERT_TRUE(Hud().IsEmptyFuelOpen()) << "the first frame's fuel step finds the tank dry";
    EXPECT_TRUE(Money().moneyGO->activeSelf());
    EXPECT_FALSE(Car().canControl);
    Hud().BuyEmptyFuel();
    // The tank keeps its own size in this test, so the expected 15% is worked out from MaxFuel().
    EXPECT_FLOAT_EQ(BusElementAssistant::Fuel(), 0.15f * BusElementAssistant::MaxFuel());
    EXPECT_TRUE(Car().canControl);
    EXPECT_FALSE(Money().moneyGO->activeSelf());
}

TEST_F(Payment, AVideoThatEndsAfterThePlayerPaidReleasesNothingTwice) {
    LoadShowroom();
    int gateOpened = 0, transactionsEnded = 0;
    test::Listening<> gate(GameManager::OnTollPaymentEnd, [&] { ++gateOpened; });
    test::Listening<> money(GameManager::OnTransactionEnd, [&] { ++transactionsEnded; });
    GameManager::StartTollPayment();
    // The video is still counting down when the toll is paid, so its reward arrives for a dialog
    // that has already closed.
    Hud().ShowRewardsTollPayment();
    Hud().BayarToll();
    Advance(1.5);  // the video grants its reward after all
    EXPECT_EQ(gateOpened, 1);
    EXPECT_EQ(transactionsEnded, 1);
    // The default toll of 500 was taken once from 10,000, and the late reward did not hand it
    // back.
    EXPECT_EQ(Money().money, 9500);
}

// A desktop run on the phone path: the ad library's stand-in answers, and the
// test plays the library's reward report.
class PaymentOnPhonePath : public Payment {
protected:
    // Runs after the base constructor, whose ForgetAdBridge would otherwise switch the flag off
    // again. It is set before a scene loads, so the ads start up on the phone path.
    PaymentOnPhonePath() { game::ApiAds::devicePathOnDesktop = true; }
    // The reference cast throws if some other bridge is installed, which fails the test at once.
    eng::StandInJavaBridge& Bridge() { return dynamic_cast<eng::StandInJavaBridge&>(eng::Device::JavaBridge()); }
    // Scripts the library's side: a request to show a video is answered with a message to the
    // AdsPlatformController object, as the real callback would be. The handler keeps its own copy
    // of the message, since it runs after this call has returned.
    void LibraryReports(const std::string& message) {
        Bridge().AddMethod(game::ApiAds::classJavaBridge, "ShowRewardVideo", [this, message](auto) -> eng::JavaValue {
            Bridge().PostMessage("AdsPlatformController", "Android_OnRewardClosed", message);
            return {};
        });
    }
    // The toast texts in the order they were requested since the last ClearCalls. A call whose
    // first argument is not a string is skipped.
    std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        for (const eng::JavaCall& call : Bridge().calls())
            if (call.method == "ShowToast" && !call.args.empty())
                if (const auto* s = std::get_if<std::string>(&call.args[0])) out.push_back(*s);
        return out;
    }
};

TEST_F(PaymentOnPhonePath, OnlyTheRewardMessageOneWaivesThePayment) {
    struct Case {
        const char* message;
        bool waived;
    };
    for (const Case& r : {Case{"1", true}, Case{"0", false}, Case{"", false}}) {
        for (const PaymentCase& c : Payments()) {
            SCOPED_TRACE(std::string(c.name) + ", the library reports \"" + r.message + "\"");
            LoadShowroomWithFuel();
            // Loading the scene has to initialise the bridge; without that the videos would not go
            // through the scripted answers.
            ASSERT_TRUE(game::ApiAds::isInit) << "the phone path's library answers";
            Bus().maxFuel = 65.0f;
            BusElementAssistant::SetFuel(0.0f);
            SetBalance(5000);
            LibraryReports(r.message);
            // Drops the calls made while loading and in earlier passes, so Toasts() sees this
            // video's alone.
            Bridge().ClearCalls();
            Open(c);
            (Hud().*c.video)();
            // The reward report is a posted message that arrives on a later frame, not inside the
            // video call, so frames must run before the result is read.
            Frame();
            Frame();
            EXPECT_EQ((Hud().*c.isOpen)(), !r.waived);
            // Checked before the player pays, so it holds for both outcomes: a waived payment is
            // free and a failed video costs nothing.
            EXPECT_EQ(Money().money, 5000);
            EXPECT_EQ(Toasts(), r.waived ? std::vector<std::string>{} : std::vector<std::string>{"Reward ads not Complete!!"});
            if (!r.waived) (Hud().*c.pay)();  // the player pays after all
            game::ApiAds::isInit = false;     // the next scene's run inits the bridge afresh
        }
    }
}

TEST_F(PaymentOnPhonePath, NoVideoReadyToastsAndLeavesTheDialogOpen) {
    LoadShowroom();
    // Replaces the readiness answer alone, so the game must stop at that question.
    Bridge().AddMethod(game::ApiAds::classJavaBridge, "IsRewardReady", [](auto) -> eng::JavaValue { return false; });
    Bridge().ClearCalls();
    GameManager::StartTollPayment();
    Hud().ShowRewardsTollPayment();
    Frame();
    EXPECT_TRUE(Hud().IsTollPaymentOpen());
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Reward ads not ready!!"});
    // Asking the library to show a video that is not ready would be wrong even with the toast in
    // place.
    for (const eng::JavaCall& call : Bridge().calls()) EXPECT_NE(call.method, "ShowRewardVideo");
}

}  // namespace
