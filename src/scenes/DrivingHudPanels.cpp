/*
 * Builds two HUD panels out of the shared hud widgets and hands the UIManager references to the
 * parts it works with later. Setting rows share one grid: AddRow places the label, and the Row it
 * returns places the choices beside it. User input flows from a toggle or button through a small
 * callback into the UIManager, or straight into LocalizationManager for the language. Both
 * builders deactivate their panel at the end, so nothing shows until other code activates it.
 */
#include "scenes/DrivingHudPanels.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "scenes/HudWidgets.h"
#include "ui/LocalizationManager.h"
#include "ui/SceneTexts.h"
#include "ui/UIManager.h"

namespace scenes {

namespace {

using eng::Color;
using eng::Vector2;
using game::HudIcon;
using hud::Place;

constexpr Vector2 kPanelSize{680.0f, 560.0f};
// Negative because rows are anchored to the panel's top edge and y grows upwards. With the
// left-middle pivot this is the centre line of a row, not its top: row 0 lies at -96, row 3 at -96
// - 3 * 70 = -306.
constexpr float kRowTop = -96.0f;       // the first setting row, from the panel's top
constexpr float kRowStep = 70.0f;
constexpr float kLabelWidth = 150.0f;
constexpr float kChoiceWidth = 160.0f;
constexpr float kChoiceHeight = 34.0f;
constexpr float kMargin = 36.0f;
constexpr float kOnOffWidth = 200.0f;
constexpr float kOnOffDrop = 10.0f;  // the on/off row sits a little apart from the choices
const Color kPanelColour{0.05f, 0.06f, 0.09f, 0.94f};
const Color kHeading{1.0f, 0.78f, 0.2f, 1.0f};

struct Row {
    eng::GameObject& panel;
    int index;
    // Columns count from 0, to the right of the label. Column 1 of row 2 starts at x = 36 + 150 +
    // 170 = 356 and is centred on y = -96 - 140 = -236.
    Place Choice(int column) const {
        return {.anchor = {0.0f, 1.0f}, .pivot = {0.0f, 0.5f},
                .position = {kMargin + kLabelWidth + float(column) * (kChoiceWidth + 10.0f), kRowTop - float(index) * kRowStep},
                .size = {kChoiceWidth, kChoiceHeight}};
    }
};

// The label uses the same anchor, pivot and y formula as Row::Choice, so a change to one must be
// made in the other or labels and choices drift apart.
Row AddRow(eng::GameObject& panel, int index, const game::TextPair& name) {
    eng::GameObject& label = hud::Widget("RowLabel", panel, {.anchor = {0.0f, 1.0f}, .pivot = {0.0f, 0.5f},
                                                             .position = {kMargin, kRowTop - float(index) * kRowStep},
                                                             .size = {kLabelWidth, kChoiceHeight}});
    hud::Label(label, name, 22, kHeading).alignment = eng::TextAnchor::MiddleLeft;
    return {panel, index};
}

// The group sits on a child object of its own, so one panel can carry several independent groups.
eng::ToggleGroup& Group(eng::GameObject& panel, const char* name) {
    return eng::GameObject::Create(name, &panel.transform()).AddComponent<eng::ToggleGroup>();
}

}  // namespace

void AddSettingsPanel(game::UIManager& ui, eng::GameObject& root) {
    eng::GameObject& panel = hud::Widget("SettingsPanel", root, {.size = kPanelSize});
    auto& back = panel.AddComponent<eng::Image>();
    back.color = kPanelColour;
    eng::GameObject& title = hud::Widget("Title", panel, {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f}, .position = {0.0f, -20.0f}, .size = {400.0f, 44.0f}});
    hud::Label(title, game::texts::kHudSettings, 34, Color::White()).fontStyle = eng::FontStyle::Bold;
    // Callbacks capture this reference by value, since they run long after this function has
    // returned, and test it before calling through it.
    eng::Ref<game::UIManager> manager(ui);

    const Row quality = AddRow(panel, 0, game::texts::kHudQuality);
    eng::ToggleGroup& qualityGroup = Group(panel, "QualityGroup");
    // The quality callbacks pass on both true and false, so the manager also hears when a level is
    // switched off.
    ui.highGraphicToggle = {
        hud::LabelledToggle("Low", panel, quality.Choice(0), game::texts::kHudLow, &qualityGroup, [manager](bool b) { if (manager) manager->SetLowQuality(b); }),
        hud::LabelledToggle("Medium", panel, quality.Choice(1), game::texts::kHudMedium, &qualityGroup, [manager](bool b) { if (manager) manager->SetMediumQuality(b); }),
        hud::LabelledToggle("High", panel, quality.Choice(2), game::texts::kHudHigh, &qualityGroup, [manager](bool b) { if (manager) manager->SetHighQuality(b); })};

    const Row steer = AddRow(panel, 1, game::texts::kHudSteering);
    eng::ToggleGroup& steerGroup = Group(panel, "SteerGroup");
    const game::TextPair* steerNames[] = {&game::texts::kHudSteerButtons, &game::texts::kHudSteerWheel, &game::texts::kHudSteerTilt};
    // The position in steerToggle equals the number given to SelectSteerMethod, so the order of
    // steerNames matters. This appends where the other lists are assigned, so the match relies on
    // steerToggle being empty beforehand. Only switching on selects a method; the toggle being
    // switched off is ignored.
    for (int i = 0; i < 3; ++i)
        ui.steerToggle.emplace_back(hud::LabelledToggle(("Steer" + std::to_string(i)).c_str(), panel, steer.Choice(i), *steerNames[i], &steerGroup,
                                                        [manager, i](bool b) { if (manager && b) manager->SelectSteerMethod(i); }));

    const Row side = AddRow(panel, 2, game::texts::kHudControlSide);
    eng::ToggleGroup& sideGroup = Group(panel, "SideGroup");
    // Index 0 stands for pedals on the right and passes true; index 1 passes false. Both act only
    // when switched on.
    ui.positionToggle = {
        hud::LabelledToggle("PedalsRight", panel, side.Choice(0), game::texts::kHudPedalsRight, &sideGroup, [manager](bool b) { if (manager && b) manager->ToggleLeftRight(true); }),
        hud::LabelledToggle("PedalsLeft", panel, side.Choice(1), game::texts::kHudPedalsLeft, &sideGroup, [manager](bool b) { if (manager && b) manager->ToggleLeftRight(false); })};

    const Row language = AddRow(panel, 3, game::texts::kHudLanguage);
    eng::ToggleGroup& languageGroup = Group(panel, "LanguageGroup");
    // The second choice is twice as wide and grows rightwards from its left pivot: it runs from x
    // = 356 to 676, just inside the 680 wide panel, so this row has no room for a third language.
    Place bahasa = language.Choice(1);
    bahasa.size.x = 2.0f * kChoiceWidth;
    ui.languageToggle = {
        hud::LabelledToggle("English", panel, language.Choice(0), game::texts::kHudEnglish, &languageGroup, &game::LocalizationManager::SetEnglish),
        hud::LabelledToggle("Bahasa", panel, bahasa, game::texts::kHudBahasa, nullptr, &game::LocalizationManager::SetBahasa)};
    // Bahasa was created without a group and joins it here; otherwise both languages could be on
    // together.
    ui.languageToggle[1]->SetGroup(&languageGroup);

    // Three on/off settings on one row; each toggle names itself.
    const Place mute{.anchor = {0.0f, 1.0f}, .pivot = {0.0f, 0.5f},
                     .position = {kMargin, kRowTop - 4.0f * kRowStep - kOnOffDrop}, .size = {kOnOffWidth, kChoiceHeight}};
    // The three start at x = 36, 246 and 456, and the last ends at 656. They have no group, so
    // they switch independently.
    Place spion = mute;
    spion.position.x += kOnOffWidth + 10.0f;
    Place notif = spion;
    notif.position.x += kOnOffWidth + 10.0f;
    ui.muteSoundToggle = hud::LabelledToggle("Mute", panel, mute, game::texts::kHudMute, nullptr, [manager](bool b) { if (manager) manager->SetMute(b); });
    ui.spionToggle = hud::LabelledToggle("Spion", panel, spion, game::texts::kHudSpion, nullptr, [manager](bool b) { if (manager) manager->SetSpion(b); });
    ui.notifToggle = hud::LabelledToggle("Notif", panel, notif, game::texts::kHudNotif, nullptr, [manager](bool b) { if (manager) manager->SetNotif(b); });

    eng::GameObject& resume = hud::Widget("ResumeButton", panel, {.anchor = {0.5f, 0.0f}, .pivot = {0.5f, 0.0f}, .position = {0.0f, 28.0f}, .size = {240.0f, 60.0f}});
    auto& resumeFace = resume.AddComponent<eng::Image>();
    resumeFace.color = Color(0.2f, 0.65f, 0.3f, 1.0f);
    auto& resumeButton = resume.AddComponent<eng::Button>();
    eng::Ref<eng::GameObject> panelRef(panel);
    // The two references are tested separately, so the panel still closes if the manager is gone.
    resumeButton.onClick.AddPersistent([manager, panelRef] {
        if (manager) manager->TogglePause(false);
        if (panelRef) panelRef->SetActive(false);
    });
    hud::Label(hud::Fill("Label", resume), game::texts::kHudResume, 28, Color::White()).fontStyle = eng::FontStyle::Bold;

    panel.SetActive(false);
    ui.optionGO = panel;
}

void AddTrafficStuckPanel(game::UIManager& ui, eng::GameObject& root) {
    eng::GameObject& panel = hud::Widget("TrafficStuckPanel", root, {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f},
                                                                     .position = {0.0f, -110.0f}, .size = {620.0f, 96.0f}});
    auto& back = panel.AddComponent<eng::Image>();
    back.color = kPanelColour;
    // The message spans x = 24 to 524 and the close button starts at 620 - 20 - 52 = 548, so long
    // text wraps before reaching it.
    eng::GameObject& text = hud::Widget("Message", panel, {.anchor = {0.0f, 0.5f}, .pivot = {0.0f, 0.5f}, .position = {24.0f, 0.0f}, .size = {500.0f, 80.0f}});
    auto& message = hud::Label(text, std::string(), 22, Color::White());
    message.alignment = eng::TextAnchor::MiddleLeft;
    message.wrap = true;
    ui.aiRemovalText = message;
    eng::Ref<game::UIManager> manager(ui);
    // Unlike the resume button, this one doesn't deactivate its panel itself but leaves the
    // closing to the manager.
    hud::IconButton("CloseButton", panel, {.anchor = {1.0f, 0.5f}, .pivot = {1.0f, 0.5f}, .position = {-20.0f, 0.0f}, .size = {52.0f, 52.0f}},
                    HudIcon::Close, nullptr, [manager] { if (manager) manager->HideAIRemoval(std::string()); },
                    {.face = HudIcon::RoundFace, .faceColour = Color(0.6f, 0.15f, 0.12f, 1.0f)});
    panel.SetActive(false);
    ui.aiRemovalAd = panel;
}

}  // namespace scenes
