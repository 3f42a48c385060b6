// The driving screen as a player meets it in the Showroom.
#include <cmath>

#include "ads/ApiAds.h"
#include "core/EasySaveManager.h"
#include "core/GameManager.h"
#include "game_hud/HudFixture.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudioOutput.h"
#include "platform/device/Device.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/vehicle/CarCamera.h"

namespace {

using game::EasySaveManager;
using game::UIManager;

// Plays the driving screen through pointer presses, toggles and direct calls, then checks what the
// screen shows, what is stored and how the bus answers. Each test loads the Showroom first,
// because Hud() and Car() reach objects through instances that come with the scene. Settings
// toggles need OpenSettings() before they are pressed. Screen coordinates have y growing upwards,
// so small y values are at the bottom.
struct Corner {
    const char* what;
    // A pointer to member, so that a table row can name a control without holding a particular
    // screen.
    eng::Ref<eng::RectTransform> UIManager::*rect;
    // 0 is the left edge and 1 the right; the offset is measured from there, so controls on the
    // right have a negative x.
    float anchorX;
    eng::Vector2 offset;
};

// Equal minimum and maximum anchors pin the control to a single point, which makes
// anchoredPosition a plain offset from that bottom corner. The anchors are compared exactly, the
// offsets within a thousandth.
void ExpectPlaced(const UIManager& ui, const Corner& c) {
    const eng::RectTransform& r = *(ui.*c.rect);
    EXPECT_EQ(r.anchorMin, r.anchorMax) << c.what;
    EXPECT_EQ(r.anchorMin, eng::Vector2(c.anchorX, 0.0f)) << c.what;
    EXPECT_NEAR(r.anchoredPosition.x, c.offset.x, 1e-3f) << c.what;
    EXPECT_NEAR(r.anchoredPosition.y, c.offset.y, 1e-3f) << c.what;
}

class DrivingHud : public test::HudTest {};

TEST_F(DrivingHud, AFreshInstallStartsWithTheSwappedLayoutAndDefaultSettings) {
    LoadShowroom();
    UIManager& ui = Hud();
    for (const Corner& c : {Corner{"gas", &UIManager::gasControl, 1.0f, {-123.0f, 186.4f}},
                            Corner{"brake", &UIManager::brakeControl, 1.0f, {-343.0f, 158.1f}},
                            Corner{"steering", &UIManager::directionControl, 0.0f, {220.0f, 227.0f}}})
        ExpectPlaced(ui, c);
    // On screen: the pedals in the bottom-right quarter, the steering area in the bottom-left.
    EXPECT_GT(CentreOf("GasPedal").x, 960.0f);
    // The brake sits further in than the gas (343 units from the right edge against 123), so it is
    // only held to the right half of the 1280-pixel screen.
    EXPECT_GT(CentreOf("BrakePedal").x, 640.0f);
    EXPECT_LT(CentreOf("SteeringArea").x, 320.0f);
    EXPECT_LT(CentreOf("GasPedal").y, 360.0f);

    // Asserted rather than expected, because the lines below index the list up to 2.
    ASSERT_EQ(ui.highGraphicToggle.size(), 3u);
    EXPECT_FALSE(ui.highGraphicToggle[0]->isOn());
    EXPECT_TRUE(ui.highGraphicToggle[1]->isOn()) << "medium quality";
    EXPECT_FALSE(ui.highGraphicToggle[2]->isOn());
    EXPECT_FALSE(ui.muteSoundToggle->isOn());
    EXPECT_FALSE(ui.spionToggle->isOn());
    EXPECT_TRUE(ui.notifToggle->isOn());
    EXPECT_TRUE(ui.positionToggle[0]->isOn());
    EXPECT_FALSE(ui.positionToggle[1]->isOn());
    EXPECT_TRUE(ui.steerToggle[0]->isOn()) << "touch-button steering";
    EXPECT_TRUE(ui.languageToggle[0]->isOn());
    EXPECT_FALSE(eng::VehicleSettings::useSteeringWheel || eng::VehicleSettings::useTilt);
    EXPECT_TRUE(Hud().steerButtonsGO->activeSelf());
    EXPECT_FALSE(Hud().steeringWheelGO->activeSelf());
    EXPECT_EQ(eng::Time::targetFrameRate, UIManager::kTargetFrameRate);
    EXPECT_FALSE(ui.optionGO->activeSelf());
    EXPECT_FALSE(ui.aiRemovalAd->activeSelf());
    EXPECT_EQ(ui.gearText->text, "D");
}

TEST_F(DrivingHud, TheControlSideMovesThePedalsAndSteeringAndIsKept) {
    LoadShowroom();
    UIManager& ui = Hud();
    std::vector<bool> raised;
    // Declared after the vector it writes to, so it is destroyed first and the event cannot reach
    // a dead vector. The other listeners here follow the same order.
    test::Listening<bool> listening(UIManager::OnReverse, [&](bool b) { raised.push_back(b); });
    OpenSettings();
    ASSERT_TRUE(ui.positionToggle[1]->Press());  // "Left": the normal layout
    // Gas and brake trade distances when they change sides: 123 and 343 from the right become 343
    // and 123 from the left. The gas therefore stays to the right of the brake in both layouts,
    // while the steering offset is simply mirrored.
    for (const Corner& c : {Corner{"gas", &UIManager::gasControl, 0.0f, {343.0f, 186.4f}},
                            Corner{"brake", &UIManager::brakeControl, 0.0f, {123.0f, 158.1f}},
                            Corner{"steering", &UIManager::directionControl, 1.0f, {-220.0f, 227.0f}}})
        ExpectPlaced(ui, c);
    EXPECT_FALSE(ui.positionToggle[0]->isOn());
    EXPECT_FALSE(EasySaveManager::ReverseControl());
    EXPECT_LT(CentreOf("GasPedal").x, 640.0f);
    EXPECT_GT(CentreOf("SteeringArea").x, 960.0f);

    // True is the swapped layout with the pedals on the right, the one a fresh install starts
    // with.
    ui.ToggleLeftRight(true);
    ExpectPlaced(ui, {"gas", &UIManager::gasControl, 1.0f, {-123.0f, 186.4f}});
    EXPECT_TRUE(EasySaveManager::ReverseControl());
    // One event for each change of side: switching the other position toggle off along the way
    // adds no entry of its own.
    EXPECT_EQ(raised, (std::vector<bool>{false, true}));
}

TEST_F(DrivingHud, TheGearIndicatorAlternatesWithEachShift) {
    LoadShowroom();
    UIManager& ui = Hud();
    // Each call flips the indicator, so two calls bring it back to D. That leaves it in step with
    // the bus before the lever is tried below.
    UIManager::ReverseGearIcon();
    EXPECT_EQ(ui.gearText->text, "R");
    EXPECT_LT(ui.gear->transform().localScale().y, 0.0f);
    EXPECT_LT(ui.gearText->transform().localScale().y, 0.0f);
    EXPECT_GT(ui.gearText->color.r, ui.gearText->color.g) << "reverse shows red";
    UIManager::ReverseGearIcon();
    EXPECT_EQ(ui.gearText->text, "D");
    EXPECT_GT(ui.gear->transform().localScale().y, 0.0f);
    EXPECT_GT(ui.gearText->color.g, ui.gearText->color.r) << "drive shows green";

    // The on-screen lever shifts the bus, and the indicator follows the shift.
    Tap("GearLever");
    EXPECT_EQ(Car().direction, -1);
    EXPECT_EQ(ui.gearText->text, "R");
    Tap("GearLever");
    EXPECT_EQ(Car().direction, 1);
    EXPECT_EQ(ui.gearText->text, "D");
}

TEST_F(DrivingHud, TheTransparencyButtonStepsThroughHalfAndInvisibleBackToOpaque) {
    LoadShowroom();
    UIManager& ui = Hud();
    // From opaque, three taps give 0.5, 0 and 1. The third tap is made while alpha is 0, so it is
    // the one that proves the button still answers on an invisible layer.
    const float steps[] = {0.5f, 0.0f, 1.0f};
    for (float alpha : steps) {
        Tap("VisibilityButton");  // stays pressable when the layer is invisible
        EXPECT_FLOAT_EQ(ui.hudGroup->alpha, alpha);
    }
    // Three steps make a full round, so the index has wrapped to its start.
    EXPECT_EQ(ui.visibilityIndex, 0);
}

TEST_F(DrivingHud, QualitySettingsActOnlyWhenSwitchedOn) {
    LoadShowroom();
    UIManager& ui = Hud();
    std::vector<int32_t> raised;
    test::Listening<int32_t> listening(UIManager::OnQualitySet, [&](int32_t q) { raised.push_back(q); });
    OpenSettings();
    // A toggle reports being switched off as well as on, so the handler has to ignore false.
    // Otherwise picking high would also raise an event for the medium toggle it switches off.
    ui.SetHighQuality(false);
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(EasySaveManager::Quality(), EasySaveManager::kQualityMedium);
    ASSERT_TRUE(ui.highGraphicToggle[2]->Press());
    EXPECT_EQ(raised, std::vector<int32_t>{2}) << "switching medium off on the way raises nothing";
    EXPECT_EQ(EasySaveManager::Quality(), EasySaveManager::kQualityHigh);
    EXPECT_FALSE(ui.highGraphicToggle[1]->isOn());
    ui.SetLowQuality(true);
    EXPECT_EQ(raised, (std::vector<int32_t>{2, 0}));
}

TEST_F(DrivingHud, MutingAppliesTheSettingBeforeTheButtonSound) {
    LoadShowroom();
    UIManager& ui = Hud();
    std::vector<bool> raised;
    // These checks run inside the event, so they see the state at the moment it is raised: the
    // audio has the new mute value, and no button sound has been recorded since the last Clear().
    test::Listening<bool> listening(UIManager::OnMute, [&](bool b) {
        raised.push_back(b);
        EXPECT_EQ(eng::Audio::IsMuted(), b) << "the audio follows before listeners hear";
        EXPECT_EQ(eng::Audio::Sink()->Count("Button_OK"), 0) << "the sound comes last";
    });
    OpenSettings();
    eng::Audio::Sink()->Clear();
    ASSERT_TRUE(ui.muteSoundToggle->Press());
    EXPECT_TRUE(EasySaveManager::Mute());
    // Emptied again so that the count of one below belongs to the second press alone, and so that
    // nothing left from the first press trips the listener's check for zero.
    eng::Audio::Sink()->Clear();
    ASSERT_TRUE(ui.muteSoundToggle->Press());
    EXPECT_FALSE(EasySaveManager::Mute());
    EXPECT_EQ(eng::Audio::Sink()->Count("Button_OK"), 1);
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));

    ui.SetSpion(true);
    ui.SetNotif(false);
    EXPECT_TRUE(EasySaveManager::Spion());
    EXPECT_FALSE(EasySaveManager::Notification());
}

TEST_F(DrivingHud, TheSteeringMethodSwapsTheButtonsForTheWheelAndIsKept) {
    LoadShowroom();
    UIManager& ui = Hud();
    OpenSettings();
    ASSERT_TRUE(ui.steerToggle[1]->Press());
    EXPECT_TRUE(eng::VehicleSettings::useSteeringWheel);
    EXPECT_EQ(EasySaveManager::SteerInput(), EasySaveManager::kSteerWheel);
    EXPECT_TRUE(Hud().steeringWheelGO->activeSelf());
    EXPECT_FALSE(Hud().steerButtonsGO->activeSelf());
    // The methods exclude each other: choosing tilt has to clear the wheel flag as well as set its
    // own.
    ASSERT_TRUE(ui.steerToggle[2]->Press());
    EXPECT_TRUE(eng::VehicleSettings::useTilt);
    EXPECT_FALSE(eng::VehicleSettings::useSteeringWheel);

    // The next drive starts with the stored method.
    ASSERT_TRUE(ui.steerToggle[1]->Press());
    LoadShowroom();
    // Read through Hud() again, because ui was taken from the screen of the earlier load.
    EXPECT_TRUE(Hud().steerToggle[1]->isOn());
    EXPECT_TRUE(eng::VehicleSettings::useSteeringWheel);
}

TEST_F(DrivingHud, DisablingAndEnablingLeavesOneSubscriptionPerEvent) {
    LoadShowroom();
    UIManager& ui = Hud();
    eng::CarCamera& cam = *game::BusElementAssistant::_Instance->cam;
    struct Count {
        const char* what;
        // The lambdas below capture nothing, so they convert to plain function pointers. Each
        // reads the live count when called, which lets one table serve before, during and after
        // the switching.
        size_t (*count)();
    };
    const Count counts[] = {
        {"traffic stuck", [] { return game::GameManager::OnTrafficStuck.count(); }},
        {"traffic end", [] { return game::GameManager::OnTrafficEnd.count(); }},
        {"cabin view", [] { return eng::CarCamera::OnCabinView.count(); }},
        {"top view", [] { return eng::CarCamera::OnTopView.count(); }},
        {"focus", [] { return eng::Device::App().onFocusChanged.count(); }},
        {"door open", [] { return game::BusElementAssistant::OnBusDoorOpen.count(); }},
        {"door close", [] { return game::BusElementAssistant::OnBusDoorClose.count(); }},
        {"gear lever", [] { return game::BusElementAssistant::Vehicle()->OnDirectionChanged.count(); }},
    };
    // Counts are compared with this baseline instead of with one, so other subscribers to the same
    // events do not matter.
    std::vector<size_t> before;
    for (const Count& c : counts) before.push_back(c.count());
    // Every event in the table must lose exactly one subscriber. One that was missed would gain a
    // second on enabling, and its handler would then run twice for each event.
    ui.SetEnabled(false);
    for (size_t i = 0; i < std::size(counts); ++i) EXPECT_EQ(counts[i].count(), before[i] - 1) << counts[i].what;

    // A view change while the screen is off touches nothing of it.
    cam.SetView(eng::CarCamera::kCabin);
    // With the screen enabled the cabin view hides the dashboard and shows the indicator, so
    // finding both unchanged shows that the handler did not run.
    EXPECT_TRUE(ui.dashboardGO->activeSelf());
    EXPECT_FALSE(ui.supirIndicatorGO->activeSelf());
    cam.SetView(eng::CarCamera::kThirdPerson);

    // A second round of switching off and on makes a leftover subscription add up, where the
    // counts must return exactly to the baseline.
    ui.SetEnabled(true);
    ui.SetEnabled(false);
    ui.SetEnabled(true);
    for (size_t i = 0; i < std::size(counts); ++i) EXPECT_EQ(counts[i].count(), before[i]) << counts[i].what;
    // Matching counts do not show that the handlers still work, so a real event is sent through to
    // the panel and its text.
    game::GameManager::StartTrafficStuck("Traffic is stuck");
    EXPECT_TRUE(ui.aiRemovalAd->activeSelf());
    EXPECT_EQ(ui.aiRemovalText->text, "Traffic is stuck");
    game::GameManager::EndTrafficStuck("");
    EXPECT_FALSE(ui.aiRemovalAd->activeSelf());
}

TEST_F(DrivingHud, TheCabinViewSwapsTheDashboardForTheDriverIndicator) {
    LoadShowroom();
    UIManager& ui = Hud();
    eng::CarCamera& cam = *game::BusElementAssistant::_Instance->cam;
    cam.SetView(eng::CarCamera::kCabin);
    EXPECT_FALSE(ui.dashboardGO->activeSelf());
    EXPECT_TRUE(ui.supirIndicatorGO->activeSelf());
    cam.SetView(eng::CarCamera::kOrbit);
    EXPECT_TRUE(ui.dashboardGO->activeSelf());
    EXPECT_FALSE(ui.supirIndicatorGO->activeSelf());
}

TEST_F(DrivingHud, TheDashboardButtonSlidesThePanelOutAndBack) {
    LoadShowroom();
    UIManager& ui = Hud();
    auto& rect = *ui.dashboardGO->GetComponent<eng::RectTransform>();
    // Taken before the first press, as the position the panel must return to.
    const float shown = rect.anchoredPosition.y;
    Tap("DashboardButton");
    // The indicator switches with the press itself, while the panel needs the half second that
    // follows to finish its slide.
    EXPECT_TRUE(ui.supirIndicatorGO->activeSelf() == false);
    Advance(0.5);
    // y plus height is the panel's top edge; below 0 the whole panel is off the bottom of the
    // screen.
    EXPECT_LT(rect.GetScreenRect().y + rect.GetScreenRect().height, 0.0f) << "slid below the screen";
    Tap("DashboardButton");
    EXPECT_TRUE(ui.supirIndicatorGO->activeSelf());
    Advance(0.5);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, shown);
}

TEST_F(DrivingHud, LosingFocusPausesOpensTheSettingsAndAsksForOneInterstitial) {
    LoadShowroom();
    UIManager& ui = Hud();
    // The log line counted below comes from the placeholder ads, so the test means nothing in
    // another mode.
    ASSERT_TRUE(game::ApiAds::IsDesktopMode());
    eng::Device::App().ReportFocus(false);
    EXPECT_FLOAT_EQ(eng::Time::timeScale, UIManager::kPausedTimeScale);
    EXPECT_TRUE(ui.optionGO->activeSelf());
    // The pause and the panel are checked straight after the focus report, but the interstitial is
    // looked for a frame later.
    Frame();
    EXPECT_EQ(log.Count("Show Inter Landscape"), 1u) << "the placeholder ads showed one interstitial";
    eng::Device::App().ReportFocus(true);
    EXPECT_FLOAT_EQ(eng::Time::timeScale, UIManager::kPausedTimeScale) << "coming back does nothing";
    EXPECT_TRUE(ui.optionGO->activeSelf());

    Advance(1.2);  // the interstitial covers the screen for a second
    // Tap() presses whatever lies at the button's centre, so the interstitial must be gone before
    // ResumeButton can take the press.
    ASSERT_EQ(eng::GameObject::Find("InterstitialSample"), nullptr);
    Tap("ResumeButton");
    EXPECT_FLOAT_EQ(eng::Time::timeScale, 1.0f);
    EXPECT_FALSE(ui.optionGO->activeSelf());
    Tap("PauseButton");
    EXPECT_FLOAT_EQ(eng::Time::timeScale, UIManager::kPausedTimeScale);
    EXPECT_TRUE(ui.optionGO->activeSelf());
}

TEST_F(DrivingHud, TheDoorAndEngineButtonsShowWhatTheyWillDoNext) {
    LoadShowroom();
    UIManager& ui = Hud();
    // The picture shows the next action, not the present state: a closed door shows doorOpen.
    EXPECT_EQ(ui.doorBtnImg->sprite, ui.doorOpen);
    Tap("DoorButton");
    EXPECT_TRUE(game::BusElementAssistant::DoorOpen());
    EXPECT_EQ(ui.doorBtnImg->sprite, ui.doorClose);
    Tap("DoorButton");
    EXPECT_FALSE(game::BusElementAssistant::DoorOpen());
    EXPECT_EQ(ui.doorBtnImg->sprite, ui.doorOpen);

    // Gives the engine time to start; until it runs, the button would not be offering to switch it
    // off.
    Advance(1.5);
    ASSERT_TRUE(Car().engineRunning);
    EXPECT_EQ(ui.powerBtnImg->sprite, ui.powerOff);
    Tap("EngineButton");
    EXPECT_FALSE(Car().engineRunning);
    EXPECT_EQ(ui.powerBtnImg->sprite, ui.powerOff) << "the picture waits for the engine";
    // engineRunning drops at once, but the picture changes only after a delay, so the test waits
    // before looking for powerOn.
    Advance(1.6);
    EXPECT_EQ(ui.powerBtnImg->sprite, ui.powerOn);
}

TEST_F(DrivingHud, TheBusButtonsPressTheBusControls) {
    LoadShowroom();
    game::BusElementAssistant& bus = *game::BusElementAssistant::_Instance;
    Tap("LightsButton");
    EXPECT_EQ(bus.lightIndex, 1);
    Tap("HazardButton");
    EXPECT_TRUE(bus.emergency);
    // The hazards go off again first, so that what seinKiri shows next is the work of the
    // indicator button.
    Tap("HazardButton");
    Tap("IndicatorLeftButton");
    EXPECT_TRUE(bus.seinKiri->activeSelf());
    eng::Audio::Sink()->Clear();
    Tap("Telolet1Button");
    EXPECT_EQ(bus.teloletCount, 0) << "a telolet with no crowd earns nothing";
    EXPECT_FALSE(eng::Audio::Sink()->played().empty()) << "the telolet sounds";
    // Only a change of view is required, which leaves the order of the views free.
    const int view = bus.cam->CurrentView();
    Tap("CameraButton");
    EXPECT_NE(bus.cam->CurrentView(), view);
    EXPECT_EQ(Widget("PassengerCount").GetComponent<eng::Text>()->text, "0");
}

TEST_F(DrivingHud, ThePedalsAndSteeringButtonsDriveTheBusWithThePointer) {
    LoadShowroom();
    Advance(1.5);  // the engine has started
    eng::CarController& car = Car();
    const eng::Vector2 gas = CentreOf("GasPedal");
    // Pointer ids 0 and 1 stand for two fingers, each holding its own control until its own
    // release.
    ASSERT_TRUE(router().PointerDown(0, gas));
    EXPECT_FLOAT_EQ(car.touchGasInput, 1.0f);
    // A second finger steers left while the first holds the gas.
    const eng::Vector2 left = CentreOf("SteerLeft");
    ASSERT_TRUE(router().PointerDown(1, left));
    Advance(3.0);
    EXPECT_GT(car.speed, 10.0f);
    EXPECT_LT(car.steerInput, -0.5f);
    router().PointerUp(1, left);
    router().PointerMove(0, gas + eng::Vector2(6.0f, 20.0f));  // a thumb sliding on the pedal keeps it down
    Frame();
    EXPECT_FLOAT_EQ(car.touchGasInput, 1.0f);
    // Lifting finger 1 lets go of the steering only; the gas stays at 1 because finger 0 is still
    // down.
    EXPECT_FLOAT_EQ(car.touchSteerInput, 0.0f);
    router().PointerUp(0, gas);
    EXPECT_FLOAT_EQ(car.touchGasInput, 0.0f);

    const float moving = car.speed;
    const eng::Vector2 brake = CentreOf("BrakePedal");
    ASSERT_TRUE(router().PointerDown(0, brake));
    Advance(0.5);
    EXPECT_LT(car.speed, moving);
    EXPECT_GT(car.brakeInput, 0.9f);
    // The keys still work beside the pedals: the larger input wins.
    eng::Input::FeedKeyDown(eng::KeyCode::S);
    Frame();
    EXPECT_GT(car.brakeInput, 0.9f);
    router().PointerUp(0, brake);
    Frame();
    EXPECT_GT(car.brakeInput, 0.9f) << "the key holds the brake after the pedal is let go";
    eng::Input::FeedKeyUp(eng::KeyCode::S);
    Frame();
    EXPECT_LT(car.brakeInput, 0.1f);
}

TEST_F(DrivingHud, TurningTheOnScreenWheelSteersTheBus) {
    LoadShowroom();
    OpenSettings();
    ASSERT_TRUE(Hud().steerToggle[1]->Press());
    Hud().optionGO->SetActive(false);
    Frame();
    const eng::Rect r = Hud().steeringWheelGO->GetComponent<eng::RectTransform>()->GetScreenRect();
    const eng::Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    // Half the width would be the very edge, so 0.4 puts the pointer at 80 percent of the radius,
    // on the wheel all the way round.
    const float reach = r.width * 0.4f;
    ASSERT_TRUE(router().PointerDown(0, centre + eng::Vector2(0.0f, reach)));  // the top of the rim
    for (int step = 1; step <= 9; ++step) {  // a quarter turn clockwise, to the right of the rim
        // Sine for x and cosine for y measure the angle clockwise from the top: step 0 would be
        // (0, reach), and step 9, at 90 degrees, is (reach, 0).
        const float a = float(step) * 10.0f * eng::Deg2Rad;
        router().PointerMove(0, centre + eng::Vector2(std::sin(a), std::cos(a)) * reach);
        Frame();
    }
    eng::CarController& car = Car();
    // A quarter turn gives a third of the full input: 90 / 270 is about 0.333, with 0.05 of
    // leeway.
    EXPECT_NEAR(car.wheelSteerInput, 90.0f / 270.0f, 0.05f);
    EXPECT_GT(car.steerInput, 0.25f) << "turning the wheel right steers right";
    router().PointerUp(0, centre);
    Advance(1.0);
    EXPECT_NEAR(car.wheelSteerInput, 0.0f, 1e-3f) << "let go, the wheel spins back";
}

TEST_F(DrivingHud, LosingFocusLetsGoOfThePedals) {
    LoadShowroom();
    ASSERT_TRUE(router().PointerDown(0, CentreOf("GasPedal")));
    // No PointerUp() follows, so the cancel itself has to release the pedal; otherwise the gas
    // would stay pressed.
    router().CancelAll();
    EXPECT_FLOAT_EQ(Car().touchGasInput, 0.0f);
}

TEST_F(DrivingHud, ThePauseKeyOpensTheSettingsAndClosesThemAgain) {
    LoadShowroom();
    UIManager& ui = Hud();
    for (bool open : {true, false}) {
        // Down and up each get a frame of their own, so the second round is seen as a new press
        // and not as a key still held.
        eng::Input::FeedKeyDown(eng::KeyCode::Escape);
        Frame();
        eng::Input::FeedKeyUp(eng::KeyCode::Escape);
        Frame();
        EXPECT_EQ(ui.optionGO->activeSelf(), open);
        EXPECT_FLOAT_EQ(eng::Time::timeScale, open ? UIManager::kPausedTimeScale : 1.0f);
    }
}

}  // namespace
