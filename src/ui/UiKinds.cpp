// The interface components a scene or map can build: a text in both
// languages, the language switch its toggles and buttons call
// ("onValueChanged calls SetBahasa on ../Language"), and the driving screen's
// operations its controls call.
#include "ui/UiKinds.h"

#include "platform/engine/ComponentKinds.h"
#include "platform/render/WorldText.h"
#include "platform/ui/Text.h"
#include "ui/LocalizationManager.h"
#include "ui/LocalizedText.h"
#include "ui/UIManager.h"

namespace game {

// Ties the names used in scene data to C++ members: a Field is a value the data can set, an
// Operation something its controls can call. The strings are the contract with that data, so a C++
// member can be renamed freely while its string has to stay.
void RegisterGameUiKinds() {
    // The three label references are not fields, as the component finds its text itself when it is
    // created.
    eng::ComponentKinds::Register<LocalizedText>("LocalizedText")
        .Field("localizedText", &LocalizedText::localizedText)
        .Operation("SetText", &LocalizedText::SetText);
    // Nothing but operations here, so scene data can call the language switch but sets no values
    // on it.
    eng::ComponentKinds::Register<LocalizationManager>("LocalizationManager")
        .Operation("SetLocalization", &LocalizationManager::SetLocalization)
        .Operation("SetEnglish", &LocalizationManager::SetEnglish)
        .Operation("SetBahasa", &LocalizationManager::SetBahasa)
        .Operation("ToggleLocalization", &LocalizationManager::ToggleLocalization);
    // Only the transparency levels and the starting index come from scene data; the widget
    // references are not registered and have to be set from code. The "ChangeScebe" string must
    // keep this spelling to match its callers. ToggleSceneObject and the traffic offer's show and
    // hide calls are not available by name. Static members such as ReverseGearIcon are registered
    // beside the ordinary ones, and that one acts on the published Instance.
    eng::ComponentKinds::Register<UIManager>("UIManager")
        .Field("hudVisibility", &UIManager::hudVisibility)
        .Field("visibilityIndex", &UIManager::visibilityIndex)
        .Operation("ToggleBusDoor", &UIManager::ToggleBusDoor)
        .Operation("ToggleWiper", &UIManager::ToggleWiper)
        .Operation("TogglePowerButton", &UIManager::TogglePowerButton)
        .Operation("ToggleDashboardUI", &UIManager::ToggleDashboardUI)
        .Operation("ToggleHUDVisibility", &UIManager::ToggleHUDVisibility)
        .Operation("ToggleTree", &UIManager::ToggleTree)
        .Operation("ChangeScebe", &UIManager::ChangeScebe)
        .Operation("TogglePause", &UIManager::TogglePause)
        .Operation("ToggleTouch", &UIManager::ToggleTouch)
        .Operation("SetLowQuality", &UIManager::SetLowQuality)
        .Operation("SetMediumQuality", &UIManager::SetMediumQuality)
        .Operation("SetHighQuality", &UIManager::SetHighQuality)
        .Operation("SetMute", &UIManager::SetMute)
        .Operation("SetSpion", &UIManager::SetSpion)
        .Operation("SetNotif", &UIManager::SetNotif)
        .Operation("SelectSteerMethod", &UIManager::SelectSteerMethod)
        .Operation("ToggleLeftRight", &UIManager::ToggleLeftRight)
        .Operation("ReverseGearIcon", &UIManager::ReverseGearIcon)
        .Operation("UpdatePassengerLabel", &UIManager::UpdatePassengerLabel);
}

}  // namespace game
