// The driving screen's layout, in the reference pixels of a 1280x720 screen
// (scaled to the real screen, half by width and half by height): the pedals
// and the steering area in the bottom corners (UIManager moves them when the
// player swaps sides), the dashboard between them at the bottom, the bus's
// buttons in a block above the right-hand corner, and the screen's own
// buttons along the top-right edge. The screen's own buttons and the panels
// stay outside the layer whose transparency the player steps, so an
// invisible layer can always be brought back.
#include "scenes/DrivingHud.h"

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "core/BusElementAssistant.h"
#include "core/EasySaveManager.h"
#include "platform/engine/ComponentKinds.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/ObjectPath.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/SteeringWheel.h"
#include "scenes/DrivingHudDialogs.h"
#include "scenes/DrivingHudPanels.h"
#include "scenes/HudWidgets.h"
#include "scenes/MoneyPanels.h"
#include "scenes/SceneKinds.h"
#include "ui/DashboardSlider.h"
#include "ui/HudIcons.h"
#include "ui/SceneTexts.h"
#include "ui/Speedometer.h"
#include "ui/TouchPedal.h"
#include "ui/TouchSteeringWheel.h"
#include "ui/UIManager.h"

namespace scenes {

namespace {

using eng::Color;
using eng::Vector2;
using game::HudIcon;
using hud::Place;

constexpr Vector2 kReference{1280.0f, 720.0f};
// Canvases with a higher order are drawn over those with a lower one.
constexpr int32_t kSortingOrder = 10;  // over the scene's own canvas, under ads

// Controls (UIManager places the three movable ones from their bottom corner).
constexpr Vector2 kGasSize{130.0f, 240.0f};
// The brake is wider than the gas pedal but lower, which leaves room above it for the gear lever.
constexpr Vector2 kBrakeSize{180.0f, 190.0f};
constexpr Vector2 kSteerAreaSize{400.0f, 240.0f};
constexpr Vector2 kGearSize{84.0f, 84.0f};
constexpr float kGearAboveBrake = 16.0f;

// The dashboard at the bottom centre.
constexpr Vector2 kDashboardSize{400.0f, 150.0f};
// Measured from the middle of the bottom edge. The slider is given the same value as the panel's
// shown position, so the two must not drift apart.
constexpr Vector2 kDashboardPosition{0.0f, 46.0f};
constexpr Vector2 kDialSize{132.0f, 132.0f};
constexpr int kSpeedFontSize = 46;
constexpr int kUnitFontSize = 16;
constexpr int kCountFontSize = 26;
constexpr Vector2 kFuelBarSize{110.0f, 16.0f};
constexpr Vector2 kIndicatorSize{56.0f, 56.0f};

// The bus's buttons: three columns from the right edge, three rows upwards.
constexpr Vector2 kBusButtonSize{64.0f, 64.0f};
constexpr float kBusButtonsRight = -40.0f;
// The block starts this far up to leave the corner below it to the pedals or the steering area. In
// a canvas 720 high its top row ends at 340 + 212 + 64 = 616, under the top buttons, whose lower
// edge is at 720 - 16 - 52 = 652.
constexpr float kBusButtonsBottom = 340.0f;
constexpr float kBusButtonsStep = 84.0f;    // across
// A button takes 64 of this and its caption the 20 beneath it, which leaves 12 clear above the
// next row's button.
constexpr float kBusButtonsRise = 96.0f;    // upwards, caption included

// The screen's own buttons along the top edge, from the right.
constexpr Vector2 kTopButtonSize{52.0f, 52.0f};
constexpr float kTopButtonsTop = -16.0f;
// Buttons of 52 with a gap of 12 between them.
constexpr float kTopButtonsStep = 64.0f;

// The fourth number is the opacity: at 0.72 the road still shows faintly through the panel.
const Color kPanelColour{0.06f, 0.07f, 0.1f, 0.72f};
const Color kPedalColour{0.85f, 0.87f, 0.9f, 0.9f};
const Color kDialColour{0.3f, 0.8f, 1.0f, 1.0f};
const Color kDialTrack{1.0f, 1.0f, 1.0f, 0.15f};
const Color kFuelColour{0.2f, 0.8f, 0.3f, 1.0f};
const Color kFuelTrack{0.12f, 0.12f, 0.14f, 0.9f};
const Color kIndicatorColour{0.3f, 0.95f, 0.4f, 1.0f};
const Color kHazardColour{1.0f, 0.3f, 0.2f, 1.0f};
const Color kHornFace{0.95f, 0.45f, 0.08f, 1.0f};
const Color kRoundFace{0.1f, 0.12f, 0.16f, 0.8f};

// The pause key (Escape, P, the pad's Start; a phone's back key): opens the
// settings panel and pauses, or closes it and resumes.
class PauseKey : public eng::Component {
public:
    // The panel's own active state decides between opening and closing, so the key stays in step
    // when something else, such as the pause button, has opened it. UIManager is looked up on the
    // same object, so this component has to sit beside it. Without a panel the key does nothing.
    void Update() override {
        if (!eng::Input::GetKeyDown(eng::KeyCode::Escape)) return;
        auto* ui = GetComponent<game::UIManager>();
        if (!ui || !ui->optionGO) return;
        const bool open = !ui->optionGO->activeSelf();
        ui->optionGO->SetActive(open);
        ui->TogglePause(open);
    }
};

// The engine key presses the engine button, so whatever listens to the
// button (a fuel pump) hears the key too; the vehicle's own key is taken over.
class EngineKey : public eng::Component {
public:
    eng::KeyCode key = eng::KeyCode::None;
    eng::Ref<eng::Button> button;

    void Update() override {
        if (key != eng::KeyCode::None && button && eng::Input::GetKeyDown(key)) button->Press();
    }
};

// The horn button as a map file gives it: its click sounds the bus's horn.
nlohmann::json HornParts(const eng::GameObject& bus) {
    // One component description: its kind, and fields whose onClick is a list of target and
    // operation pairs. The bus is named by its object path because data can hold text but no
    // reference. The explicit array calls keep the one-element lists from being read as something
    // else by the JSON library.
    return nlohmann::json::array({{{"kind", "Button"},
                                   {"fields", {{"onClick", nlohmann::json::array({{{"target", eng::ObjectPath::Of(bus)},
                                                                                   {"operation", "BusElementAssistant.KlaksonOn"}}})}}}}});
}

// What the Add functions share while the screen is built. It holds plain references and lives on
// the stack of BuildDrivingHud, so button handlers, which run much later, must not capture it;
// they take their own eng::Ref and test it on each press.
struct Hud {
    eng::GameObject& root;
    eng::GameObject& layer;
    game::UIManager& ui;
    eng::CarController& car;
    game::BusElementAssistant& bus;
};

// A fuel bar: a dark track and a green bar filled to the level (child "FuelLevel").
eng::Image& FuelBar(const char* name, eng::GameObject& parent, const Place& place) {
    eng::GameObject& gauge = hud::Widget(name, parent, place);
    gauge.AddComponent<eng::Image>().color = kFuelTrack;
    eng::GameObject& level = hud::Fill("FuelLevel", gauge);
    auto& bar = level.AddComponent<eng::Image>();
    bar.color = kFuelColour;
    // A filled image shows only a share of itself, set by its fill amount, so the level can change
    // without resizing the bar. The bar is returned rather than the track, because it is the part
    // the bus has to drive.
    bar.type = eng::ImageType::Filled;
    bar.fillMethod = eng::FillMethod::Horizontal;
    return bar;
}

// The pedals get a size but no position here, as UIManager places them through the rectangles
// stored in gasControl and brakeControl. Both use the same component; its input field alone makes
// one the gas and the other the brake.
void AddPedals(Hud& h) {
    eng::GameObject& gas = hud::Widget("GasPedal", h.layer, {.size = kGasSize});
    hud::Picture(gas, HudIcon::GasPedal, kPedalColour);
    auto& gasPedal = gas.AddComponent<game::TouchPedal>();
    gasPedal.car = h.car;
    gasPedal.input = game::TouchInput::Gas;
    h.ui.gasControl = hud::RectOf(gas);

    eng::GameObject& brake = hud::Widget("BrakePedal", h.layer, {.size = kBrakeSize});
    hud::Picture(brake, HudIcon::BrakePedal, kPedalColour);
    auto& brakePedal = brake.AddComponent<game::TouchPedal>();
    brakePedal.car = h.car;
    brakePedal.input = game::TouchInput::Brake;
    h.ui.brakeControl = hud::RectOf(brake);

    // The gear lever rides above the brake pedal, so it swaps sides with the pedals.
    eng::Button& lever = hud::IconButton(
        "GearLever", brake, {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 0.0f}, .position = {0.0f, kGearAboveBrake}, .size = kGearSize},
        HudIcon::GearLever, nullptr, [ref = eng::Ref<eng::CarController>(h.car)] {
            // Flips the sign of the current direction, so one button serves both ways: 1 becomes
            // -1, and the next press makes it 1 again.
            if (ref) ref->SetDirection(-ref->direction);
        },
        {.face = HudIcon::RoundFace, .faceColour = kRoundFace});
    // UIManager gets the icon's rectangle and not the button's, so the lever picture can move
    // while its round face stays put. The lookup is used unchecked, so the name must match the
    // child that hud::IconButton makes.
    h.ui.gear = *lever.transform().Find("Icon")->gameObject().GetComponent<eng::RectTransform>();
    // A small badge by the lever's top right corner. As a child of the lever, itself a child of
    // the brake pedal, it follows both when the sides are swapped.
    eng::GameObject& text = hud::Widget("GearText", lever.gameObject(),
                                        {.anchor = {1.0f, 1.0f}, .pivot = {0.5f, 0.5f}, .position = {-6.0f, -6.0f}, .size = {30.0f, 30.0f}});
    auto& gearText = hud::Label(text, "D", 26, Color(0.25f, 0.85f, 0.35f));
    gearText.fontStyle = eng::FontStyle::Bold;
    h.ui.gearText = gearText;
}

// Builds both ways of steering inside one area, so that moving the area moves whichever is in use.
void AddSteering(Hud& h) {
    eng::GameObject& area = hud::Widget("SteeringArea", h.layer, {.size = kSteerAreaSize});
    h.ui.directionControl = hud::RectOf(area);
    // Each half is 400 / 2 - 8 = 192 wide, which leaves a gap of 16 in the middle, and 240 * 0.6 =
    // 144 high.
    const Vector2 half{kSteerAreaSize.x * 0.5f - 8.0f, kSteerAreaSize.y * 0.6f};
    eng::GameObject& buttons = hud::Fill("SteerButtons", area);
    for (const auto& [name, icon, input, x] :
         {std::tuple{"SteerLeft", HudIcon::SteerLeft, game::TouchInput::SteerLeft, 0.0f},
          std::tuple{"SteerRight", HudIcon::SteerRight, game::TouchInput::SteerRight, 1.0f}}) {
        // The x from the table serves as both anchor and pivot: 0 sets the button flush with the
        // area's left edge, 1 flush with its right edge.
        eng::GameObject& side = hud::Widget(name, buttons, {.anchor = {x, 0.5f}, .pivot = {x, 0.5f}, .size = half});
        side.AddComponent<eng::Image>().sprite = game::HudIcons::Get(HudIcon::SquareFace);
        side.GetComponent<eng::Image>()->color = Color(0.1f, 0.12f, 0.16f, 0.55f);
        eng::GameObject& arrow = hud::Widget("Arrow", side, {.size = {half.y * 0.8f, half.y * 0.8f}});
        // The arrow takes no touches, so a finger on it reaches the pedal component on the button
        // behind.
        hud::Picture(arrow, icon, kPedalColour).raycastTarget = false;
        auto& pedal = side.AddComponent<game::TouchPedal>();
        pedal.car = h.car;
        pedal.input = input;
    }
    // The on-screen wheel, shown instead of the buttons when the player steers with it.
    eng::GameObject& wheelObject = hud::Widget("WheelControl", area, {.size = {kSteerAreaSize.y, kSteerAreaSize.y}});
    hud::Picture(wheelObject, HudIcon::SteeringWheel, kPedalColour);
    auto& wheel = wheelObject.AddComponent<eng::SteeringWheel>();
    wheel.car = h.car;
    auto& touch = wheelObject.AddComponent<game::TouchSteeringWheel>();
    touch.wheel = wheel;
    touch.picture = hud::RectOf(wheelObject);
    // Both objects go to UIManager, which needs the pair to show one and hide the other.
    h.ui.steerButtonsGO = buttons;
    h.ui.steeringWheelGO = wheelObject;
}

void AddDashboard(Hud& h, game::Speedometer& speedometer) {
    eng::GameObject& dash = hud::Widget("DashboardPanel", h.layer,
                                        {.anchor = {0.5f, 0.0f}, .pivot = {0.5f, 0.0f}, .position = kDashboardPosition, .size = kDashboardSize});
    auto& panel = dash.AddComponent<eng::Image>();
    panel.sprite = game::HudIcons::Get(HudIcon::SquareFace);
    panel.color = kPanelColour;
    // The panel is only a backdrop: without this it would catch touches meant for what lies behind
    // it.
    panel.raycastTarget = false;
    h.ui.dashboardGO = dash;

    // The dial: a faint track, the speed arc over it, the digits and the unit inside.
    eng::GameObject& dial = hud::Widget("Speedometer", dash, {.size = kDialSize});
    hud::Picture(dial, HudIcon::Ring, kDialTrack).raycastTarget = false;
    eng::GameObject& arcObject = hud::Fill("SpeedArc", dial);
    auto& arc = hud::Picture(arcObject, HudIcon::Ring, kDialColour);
    arc.raycastTarget = false;
    // The ring is revealed by its fill amount, starting empty. Going clockwise from the bottom, a
    // fill of 0.5 would reach the top of the dial.
    arc.type = eng::ImageType::Filled;
    arc.fillMethod = eng::FillMethod::Radial360;
    arc.fillOrigin = 0;  // from the bottom, clockwise: the dial's open gap is at the bottom
    arc.fillClockwise = true;
    arc.fillAmount = 0.0f;
    eng::GameObject& digits = hud::Widget("SpeedDigits", dial, {.position = {0.0f, 8.0f}, .size = {120.0f, 56.0f}});
    auto& speedText = hud::Label(digits, "0", kSpeedFontSize, Color::White());
    speedText.fontStyle = eng::FontStyle::Bold;
    eng::GameObject& unit = hud::Widget("Unit", dial, {.position = {0.0f, -30.0f}, .size = {80.0f, 20.0f}});
    hud::Label(unit, game::texts::kHudKmh, kUnitFontSize, Color(1.0f, 1.0f, 1.0f, 0.75f));
    // The speedometer component lives on the layer and is merely handed the text and the arc to
    // write to; AddDriverIndicator later gives it a second text.
    speedometer.speedText = speedText;
    speedometer.speedArc = arc;

    // Left of the dial: the fuel pump and its bar; right: the passengers aboard.
    eng::GameObject& pump = hud::Widget("FuelIcon", dash, {.anchor = {0.0f, 0.5f}, .position = {82.0f, 44.0f}, .size = {30.0f, 30.0f}});
    hud::Picture(pump, HudIcon::Fuel, Color::White()).raycastTarget = false;
    // The bus itself keeps the fuel picture, while the passenger label below goes to UIManager.
    h.bus.fuelImg = FuelBar("FuelGauge", dash, {.anchor = {0.0f, 0.5f}, .position = {82.0f, 14.0f}, .size = kFuelBarSize});
    eng::GameObject& person = hud::Widget("PassengerIcon", dash, {.anchor = {1.0f, 0.5f}, .position = {-104.0f, 44.0f}, .size = {30.0f, 30.0f}});
    hud::Picture(person, HudIcon::Person, Color::White()).raycastTarget = false;
    eng::GameObject& count = hud::Widget("PassengerCount", dash, {.anchor = {1.0f, 0.5f}, .position = {-64.0f, 44.0f}, .size = {50.0f, 32.0f}});
    h.ui.passengerLabel = hud::Label(count, "0", kCountFontSize, Color::White());

    // Indicators and hazards along the bottom of the panel.
    eng::Ref<game::BusElementAssistant> busRef(h.bus);
    hud::IconButton("HazardButton", dash, {.anchor = {1.0f, 0.0f}, .pivot = {0.5f, 0.0f}, .position = {-84.0f, 10.0f}, .size = {48.0f, 48.0f}},
                                  HudIcon::Hazard, nullptr, [busRef] { if (busRef) busRef->ToggleEmergency(); },
                                  {.face = HudIcon::RoundFace, .faceColour = kRoundFace, .iconColour = kHazardColour});
    hud::IconButton("IndicatorLeftButton", dash, {.anchor = {0.0f, 0.0f}, .pivot = {0.5f, 0.0f}, .position = {52.0f, 10.0f}, .size = kIndicatorSize},
                    HudIcon::IndicatorLeft, nullptr, [busRef] { if (busRef) busRef->ToggleSeinKiri(); },
                    {.face = HudIcon::RoundFace, .faceColour = kRoundFace, .iconColour = kIndicatorColour});
    hud::IconButton("IndicatorRightButton", dash, {.anchor = {1.0f, 0.0f}, .pivot = {0.5f, 0.0f}, .position = {-30.0f, 10.0f}, .size = kIndicatorSize},
                    HudIcon::IndicatorRight, nullptr, [busRef] { if (busRef) busRef->ToggleSeinKanan(); },
                    {.face = HudIcon::RoundFace, .faceColour = kRoundFace, .iconColour = kIndicatorColour});

    // The panel slides out and back with the dashboard button.
    auto& anim = dash.AddComponent<eng::Animator>();
    // The state and parameter names come from UIManager's own constants, because it addresses the
    // animator by them; a name typed here could fail to match.
    anim.AddState(game::UIManager::kDashboardState, 1.0f);
    anim.AddParameter(game::UIManager::kFloatMultiplier, eng::AnimatorParameterType::Float);
    anim.SetFloat(game::UIManager::kFloatMultiplier, 1.0f);
    h.ui.dashboardAnim = anim;
    // The slider sits on the layer, not on the panel it moves, and works from the animator and the
    // panel's rectangle given to it.
    auto& slider = h.layer.AddComponent<game::DashboardSlider>();
    slider.anim = anim;
    slider.panel = hud::RectOf(dash);
    slider.shownPosition = kDashboardPosition;
}

// The driver indicator: what the cabin view shows instead of the dashboard.
void AddDriverIndicator(Hud& h, game::Speedometer& speedometer) {
    // The strip stands at the same height above the bottom edge as the dashboard, so only one of
    // the two should be visible at a time.
    eng::GameObject& strip = hud::Widget("DriverIndicator", h.layer,
                                         {.anchor = {0.5f, 0.0f}, .pivot = {0.5f, 0.0f}, .position = {0.0f, 46.0f}, .size = {300.0f, 56.0f}});
    auto& back = strip.AddComponent<eng::Image>();
    back.color = kPanelColour;
    back.raycastTarget = false;
    eng::GameObject& digits = hud::Widget("IndicatorSpeed", strip, {.anchor = {0.0f, 0.5f}, .pivot = {0.0f, 0.5f}, .position = {14.0f, 0.0f}, .size = {64.0f, 44.0f}});
    auto& speed = hud::Label(digits, "0", 32, Color::White());
    speed.fontStyle = eng::FontStyle::Bold;
    // Right alignment keeps the last digit next to the unit whether the speed has one digit or
    // three: the text box ends at 14 + 64 = 78 and the unit begins at 82.
    speed.alignment = eng::TextAnchor::MiddleRight;
    speedometer.speedText2 = speed;
    eng::GameObject& unit = hud::Widget("Unit", strip, {.anchor = {0.0f, 0.5f}, .pivot = {0.0f, 0.5f}, .position = {82.0f, -4.0f}, .size = {56.0f, 20.0f}});
    hud::Label(unit, game::texts::kHudKmh, kUnitFontSize, Color(1.0f, 1.0f, 1.0f, 0.75f)).alignment = eng::TextAnchor::MiddleLeft;
    // Speed, fuel and passengers each have a second field for this strip, so its readings are
    // separate from the dashboard's widgets.
    h.bus.fuelImg2 = FuelBar("FuelGauge2", strip, {.anchor = {0.5f, 0.5f}, .position = {38.0f, 0.0f}, .size = {70.0f, 12.0f}});
    eng::GameObject& count = hud::Widget("PassengerCount", strip, {.anchor = {1.0f, 0.5f}, .pivot = {1.0f, 0.5f}, .position = {-14.0f, 0.0f}, .size = {56.0f, 40.0f}});
    h.ui.passengerLabel2 = hud::Label(count, "0", kCountFontSize, Color::White());
    // Hidden at first, since the dashboard starts out visible. It is switched off only after its
    // children are in place.
    strip.SetActive(false);
    h.ui.supirIndicatorGO = strip;
}

void AddBusButtons(Hud& h) {
    eng::GameObject& block = hud::Widget("BusButtons", h.layer, {.anchor = {1.0f, 0.0f}, .pivot = {1.0f, 0.0f},
                                                                  .position = {kBusButtonsRight, kBusButtonsBottom},
                                                                  .size = {3.0f * kBusButtonsStep, 3.0f * kBusButtonsRise}});
    // Columns from the left, rows from the bottom.
    auto at = [](int column, int row) {
        return Place{.anchor = {1.0f, 0.0f}, .pivot = {1.0f, 0.0f},
                     .position = {-float(2 - column) * kBusButtonsStep, float(row) * kBusButtonsRise + 20.0f}, .size = kBusButtonSize};
    };
    eng::Ref<game::BusElementAssistant> bus(h.bus);
    eng::Ref<eng::CarController> car(h.car);
    eng::Ref<game::UIManager> ui(h.ui);

    // The horn comes from data, as a map file builds it.
    eng::GameObject& horn = hud::Widget("HornButton", block, at(0, 2));
    auto& hornFace = horn.AddComponent<eng::Image>();
    hornFace.sprite = game::HudIcons::Get(HudIcon::SquareFace);
    hornFace.color = kHornFace;
    scenes::RegisterKinds();
    for (const nlohmann::json& part : HornParts(h.bus.gameObject())) eng::ComponentKinds::Create(horn, part);
    hud::Picture(hud::Widget("Icon", horn, {.size = kBusButtonSize * 0.62f}), HudIcon::Horn, Color::White()).raycastTarget = false;
    hud::Label(hud::Widget("Caption", horn, {.anchor = {0.5f, 0.0f}, .pivot = {0.5f, 1.0f}, .position = {0.0f, -2.0f}, .size = {88.0f, 18.0f}}),
               game::texts::kHorn, 14, Color(1.0f, 1.0f, 1.0f, 0.92f));

    hud::IconButton("Telolet1Button", block, at(1, 2), HudIcon::Telolet, &game::texts::kHudTelolet1, [bus] { if (bus) bus->Telolet1On(); });
    hud::IconButton("Telolet2Button", block, at(2, 2), HudIcon::Telolet, &game::texts::kHudTelolet2, [bus] { if (bus) bus->Telolet2On(); });
    hud::IconButton("LightsButton", block, at(0, 1), HudIcon::Lights, &game::texts::kHudLights, [bus] { if (bus) bus->ToggleLight(); });
    hud::IconButton("WiperButton", block, at(1, 1), HudIcon::Wiper, &game::texts::kHudWipers, [] { game::UIManager::ToggleWiper(); });
    hud::IconButton("StrobeButton", block, at(2, 1), HudIcon::Strobe, &game::texts::kHudStrobe, [bus] { if (bus) bus->ToggleStrobo(); });

    eng::Button& door = hud::IconButton("DoorButton", block, at(0, 0), HudIcon::DoorClosed, &game::texts::kHudDoor,
                                        [] { game::UIManager::ToggleBusDoor(); });
    h.ui.doorBtnImg = hud::IconOf(door);
    h.ui.doorOpen = game::HudIcons::Get(HudIcon::DoorOpen);
    h.ui.doorClose = game::HudIcons::Get(HudIcon::DoorClosed);
    h.ui.doorBtnImg->sprite = h.ui.doorOpen;  // the door starts shut: the button offers to open it

    eng::Button& power = hud::IconButton("EngineButton", block, at(1, 0), HudIcon::PowerOff, &game::texts::kHudEngine, [car, ui] {
        if (car) car->ToggleEngine();
        if (ui) ui->TogglePowerButton();
    });
    h.ui.powerBtnImg = hud::IconOf(power);
    h.ui.powerOn = game::HudIcons::Get(HudIcon::PowerOn);
    h.ui.powerOff = game::HudIcons::Get(HudIcon::PowerOff);
    h.ui.powerBtnImg->sprite = h.car.runEngineAtAwake || h.car.engineRunning ? h.ui.powerOff : h.ui.powerOn;
    auto& engineKey = h.root.AddComponent<EngineKey>();
    engineKey.key = std::exchange(h.car.engineKey, eng::KeyCode::None);
    engineKey.button = power;

    hud::IconButton("CameraButton", block, at(2, 0), HudIcon::Camera, &game::texts::kHudCamera, [bus] {
        if (bus && bus->cam) bus->cam->NextView();
    });
}

// The screen's own buttons, outside the transparent layer.
void AddScreenButtons(Hud& h) {
    eng::Ref<game::UIManager> ui(h.ui);
    auto at = [](int i) {
        // From the right edge the buttons stand at -40, -104 and -168; the first lines up with the
        // right edge of the bus's buttons.
        return Place{.anchor = {1.0f, 1.0f}, .pivot = {1.0f, 1.0f}, .position = {-40.0f - float(i) * kTopButtonsStep, kTopButtonsTop},
                     .size = kTopButtonSize};
    };
    const hud::IconButtonStyle round{.face = HudIcon::RoundFace, .faceColour = kRoundFace};
    hud::IconButton("PauseButton", h.root, at(0), HudIcon::Pause, nullptr, [ui] {
        if (!ui) return;
        // Unlike the pause key this only ever pauses and opens, so pressing it twice does not
        // resume. The panel is looked up when pressed, which is why this button can be made before
        // the settings panel.
        ui->TogglePause(true);
        if (ui->optionGO) ui->optionGO->SetActive(true);
    }, round);
    hud::IconButton("VisibilityButton", h.root, at(1), HudIcon::Eye, nullptr, [ui] { if (ui) ui->ToggleHUDVisibility(); }, round);
    hud::IconButton("DashboardButton", h.root, at(2), HudIcon::Dashboard, nullptr, [ui] { if (ui) ui->ToggleDashboardUI(); }, round);
}

}  // namespace

game::UIManager& BuildDrivingHud(eng::GameObject& bus) {
    eng::GameObject& root = eng::GameObject::Create("DrivingHud");
    auto& canvas = root.AddComponent<eng::Canvas>();
    canvas.referenceResolution = kReference;
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortingOrder = kSortingOrder;
    eng::GameObject& layer = hud::Fill("Layer", root);
    auto& group = layer.AddComponent<eng::CanvasGroup>();

    auto& ui = root.AddComponent<game::UIManager>();
    ui.hudGroup = group;
    root.AddComponent<PauseKey>();
    auto* car = bus.GetComponent<eng::CarController>();
    auto* state = bus.GetComponent<game::BusElementAssistant>();
    ui.vehicle = car ? eng::Ref<eng::CarController>(*car) : eng::Ref<eng::CarController>();
    if (!car || !state) return ui;  // no bus to drive: the settings still work

    Hud h{root, layer, ui, *car, *state};
    auto& speedometer = layer.AddComponent<game::Speedometer>();
    speedometer.car = *car;
    AddSteering(h);
    AddPedals(h);
    AddDashboard(h, speedometer);
    AddDriverIndicator(h, speedometer);
    AddBusButtons(h);
    AddScreenButtons(h);
    AddSettingsPanel(ui, root);
    AddTrafficStuckPanel(ui, root);
    AddTripDialogs(ui, root);
    AddMoneyPanels(root);  // over the dialogs: a short payment's popup covers its dialog
    return ui;
}

}  // namespace scenes
