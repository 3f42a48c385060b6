// The purchase panel sits in the middle of the screen, the hint under the
// screen's top edge and the gauge wherever the bus is, all in the driving
// screen's reference pixels and outside its transparent layer, so they show
// whatever transparency the player has chosen.
#include "scenes/FuelStationPanel.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "road/SPBUManager.h"
#include "scenes/HudWidgets.h"
#include "ui/HudIcons.h"
#include "ui/UIManager.h"

namespace scenes {

namespace {

using eng::Color;
using eng::Vector2;
using game::HudIcon;
using hud::Place;

// Each pair gives the English wording first and the Indonesian second; a swapped pair would still
// compile and show the wrong language.
const game::TextPair kTitle{"Fuel station", "SPBU"};
const game::TextPair kChoose{"Slide to the level to fill to", "Geser sampai batas isi"};
const game::TextPair kLitres{"Litres", "Liter"};
const game::TextPair kPrice{"Price", "Harga"};
const game::TextPair kBuy{"Buy", "Beli"};
const game::TextPair kHint{"Switch the engine off to refuel", "Matikan mesin untuk mengisi BBM"};

// The height leaves little room to spare: the price row is centred 224 below the top and is 36
// high, so it ends at 242, while the buy button takes up the lowest 80 (22 + 58) and so begins at
// 250. Another row needs a taller panel.
constexpr Vector2 kPanelSize{560.0f, 330.0f};
constexpr Vector2 kSliderSize{440.0f, 34.0f};
constexpr Vector2 kHandleSize{26.0f, 16.0f};  // its width, and how far it stands above and below the track
constexpr Vector2 kGaugeSize{96.0f, 96.0f};
const Color kPanelColour{0.05f, 0.06f, 0.09f, 0.94f};
const Color kHeading{1.0f, 0.78f, 0.2f, 1.0f};
const Color kTrack{0.16f, 0.17f, 0.2f, 1.0f};
const Color kFuelGreen{0.2f, 0.8f, 0.3f, 1.0f};
const Color kBuyGreen{0.2f, 0.65f, 0.3f, 1.0f};
const Color kCloseRed{0.6f, 0.15f, 0.12f, 1.0f};

// Makes one row of the panel, the name held to the left edge and the figure to the right, both
// centred on `y`. Heights count from the panel's top edge, so `y` is negative. Of the 560 across,
// the name ends at 240 and the figure begins at 260. The figure's text is returned for the manager
// to write into.
eng::Text& Value(eng::GameObject& panel, const game::TextPair& name, float y) {
    eng::GameObject& label = hud::Widget("Name", panel, {.anchor = {0.0f, 1.0f}, .pivot = {0.0f, 0.5f},
                                                         .position = {60.0f, y}, .size = {180.0f, 36.0f}});
    hud::Label(label, name, 24, kHeading).alignment = eng::TextAnchor::MiddleLeft;
    eng::GameObject& value = hud::Widget("Value", panel, {.anchor = {1.0f, 1.0f}, .pivot = {1.0f, 0.5f},
                                                          .position = {-60.0f, y}, .size = {240.0f, 36.0f}});
    // Until an amount has been worked out, the row shows the manager's own sign for none.
    auto& text = hud::Label(value, game::SPBUManager::kNoAmount, 30, Color::White());
    text.alignment = eng::TextAnchor::MiddleRight;
    text.fontStyle = eng::FontStyle::Bold;
    return text;
}

// The slider and its track share one object, with the fill and the handle as children that the
// slider moves through `fillRect` and `handleRect`.
eng::Slider& LevelSlider(eng::GameObject& panel, game::SPBUManager& spbu) {
    eng::GameObject& o = hud::Widget("LevelSlider", panel, {.anchor = {0.5f, 1.0f}, .position = {0.0f, -128.0f}, .size = kSliderSize});
    auto& track = o.AddComponent<eng::Image>();
    track.sprite = game::HudIcons::Get(HudIcon::SquareFace);
    track.color = kTrack;
    eng::GameObject& fill = hud::Fill("Fill", o);
    auto& fillImage = fill.AddComponent<eng::Image>();
    fillImage.sprite = game::HudIcons::Get(HudIcon::SquareFace);
    fillImage.color = kFuelGreen;
    // Fill and handle take no presses themselves, which leaves the track as the one image here
    // that answers them over the slider's whole length.
    fillImage.raycastTarget = false;
    eng::GameObject& handle = hud::Widget("Handle", o, {.size = {kHandleSize.x, kHandleSize.y}});
    auto& knob = handle.AddComponent<eng::Image>();
    knob.sprite = game::HudIcons::Get(HudIcon::SquareFace);
    knob.color = Color::White();
    knob.raycastTarget = false;
    auto& slider = o.AddComponent<eng::Slider>();
    slider.targetGraphic = track;
    slider.fillRect = hud::RectOf(fill);
    slider.handleRect = hud::RectOf(handle);
    // The handler keeps a reference it can test, not a bare pointer, so moving the slider does
    // nothing once the manager is gone.
    eng::Ref<game::SPBUManager> manager(spbu);
    // The new level passed in is ignored. The manager gets its slider and labels only after this
    // function returns, so nothing here should change the slider's value once the handler is on.
    slider.onValueChanged.AddPersistent([manager](float) {
        if (manager) manager->CalculateAmount();
    });
    return slider;
}

// Links the panel to the manager in both directions: the manager receives the slider, the two
// figures and the panel itself, and the controls call back into it, the slider to work out the
// amount, buy to check the money and close to end the transaction.
void AddPanel(eng::GameObject& root, game::SPBUManager& spbu) {
    eng::GameObject& panel = hud::Widget("SpbuPanel", root, {.size = kPanelSize});
    panel.AddComponent<eng::Image>().color = kPanelColour;
    eng::GameObject& title = hud::Widget("Title", panel, {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f},
                                                          .position = {0.0f, -18.0f}, .size = {400.0f, 44.0f}});
    hud::Label(title, kTitle, 34, Color::White()).fontStyle = eng::FontStyle::Bold;
    hud::Label(hud::Widget("Choose", panel, {.anchor = {0.5f, 1.0f}, .position = {0.0f, -88.0f}, .size = {440.0f, 28.0f}}),
               kChoose, 20, Color(1.0f, 1.0f, 1.0f, 0.8f));
    spbu.amountSlider = LevelSlider(panel, spbu);
    spbu.amountLabel = Value(panel, kLitres, -184.0f);
    spbu.priceLabel = Value(panel, kPrice, -224.0f);

    eng::Ref<game::SPBUManager> manager(spbu);
    eng::GameObject& buy = hud::Widget("BuyButton", panel, {.anchor = {0.5f, 0.0f}, .pivot = {0.5f, 0.0f},
                                                            .position = {0.0f, 22.0f}, .size = {220.0f, 58.0f}});
    auto& face = buy.AddComponent<eng::Image>();
    face.sprite = game::HudIcons::Get(HudIcon::SquareFace);
    face.color = kBuyGreen;
    auto& button = buy.AddComponent<eng::Button>();
    button.targetGraphic = face;
    button.onClick.AddPersistent([manager] {
        if (manager) manager->CheckMoney();
    });
    hud::Label(hud::Fill("Label", buy), kBuy, 28, Color::White()).fontStyle = eng::FontStyle::Bold;
    hud::IconButton("CloseButton", panel, {.anchor = {1.0f, 1.0f}, .pivot = {1.0f, 1.0f}, .position = {-14.0f, -14.0f}, .size = {48.0f, 48.0f}},
                    HudIcon::Close, nullptr, [manager] { if (manager) manager->EndTransaction(); },
                    {.face = HudIcon::RoundFace, .faceColour = kCloseRed});
    panel.SetActive(false);
    spbu.spbuAmount = panel;
}

// The hint hangs from the root and not from the purchase panel, so it can show while that panel is
// hidden.
void AddHint(eng::GameObject& root, game::SPBUManager& spbu) {
    eng::GameObject& hint = hud::Widget("SpbuWarning", root, {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f},
                                                              .position = {0.0f, -96.0f}, .size = {520.0f, 60.0f}});
    auto& back = hint.AddComponent<eng::Image>();
    back.sprite = game::HudIcons::Get(HudIcon::SquareFace);
    back.color = kPanelColour;
    // The strip is 520 wide and would otherwise catch presses meant for whatever lies under it.
    back.raycastTarget = false;
    hud::Picture(hud::Widget("Icon", hint, {.anchor = {0.0f, 0.5f}, .position = {36.0f, 0.0f}, .size = {38.0f, 38.0f}}),
                 HudIcon::PowerOn, kHeading).raycastTarget = false;
    eng::GameObject& text = hud::Widget("Text", hint, {.anchor = {0.0f, 0.5f}, .pivot = {0.0f, 0.5f},
                                                       .position = {68.0f, 0.0f}, .size = {440.0f, 40.0f}});
    hud::Label(text, kHint, 24, Color::White()).alignment = eng::TextAnchor::MiddleLeft;
    hint.SetActive(false);
    spbu.spbuWarning = hint;
}

// A disc with the pump on it and a ring round it that fills with the tank.
void AddGauge(eng::GameObject& root, game::SPBUManager& spbu) {
    // Anchored to the screen's bottom left corner with the pivot at the middle of its foot, so its
    // position is simply the screen point the gauge stands on. None is set here because it follows
    // the bus.
    eng::GameObject& gauge = hud::Widget("RefillGauge", root, {.anchor = {0.0f, 0.0f}, .pivot = {0.5f, 0.0f}, .size = kGaugeSize});
    hud::Picture(gauge, HudIcon::RoundFace, kPanelColour).raycastTarget = false;
    eng::GameObject& ring = hud::Fill("Level", gauge);
    auto& level = hud::Picture(ring, HudIcon::Ring, kFuelGreen);
    level.raycastTarget = false;
    // A filled image draws only the share given by its fill amount: at 0.5, half the ring shows.
    level.type = eng::ImageType::Filled;
    level.fillMethod = eng::FillMethod::Radial360;
    level.fillOrigin = 0;
    level.fillClockwise = true;
    hud::Picture(hud::Widget("Icon", gauge, {.size = kGaugeSize * 0.45f}), HudIcon::Fuel, Color::White()).raycastTarget = false;
    gauge.SetActive(false);
    // The manager needs both: the ring alone to set the level, and the whole gauge to show or hide
    // the disc and pump along with it.
    spbu.refillImage = level;
    spbu.refillGauge = gauge;
}

}  // namespace

// The manager sits on an object of its own, which stays active while the panel, hint and gauge
// start hidden.
game::SPBUManager& BuildFuelStationPanel(game::UIManager& hud) {
    eng::GameObject& root = hud.gameObject();
    auto& spbu = eng::GameObject::Create("SPBU", &root.transform()).AddComponent<game::SPBUManager>();
    // The button is found by name, so the driving screen must already be built. If it is missing
    // or renamed, `engineBtn` is left unset without any message.
    if (eng::Transform* engine = root.transform().Find("EngineButton"))
        if (auto* button = engine->gameObject().GetComponent<eng::Button>()) spbu.engineBtn = *button;
    AddHint(root, spbu);
    AddGauge(root, spbu);
    AddPanel(root, spbu);
    return spbu;
}

}  // namespace scenes
