// The interface components a scene or map can build: a text in both
// languages, and the language switch its toggles and buttons call
// ("onValueChanged calls SetBahasa on ../Language").
#include "ui/UiKinds.h"

#include "platform/engine/ComponentKinds.h"
#include "platform/render/WorldText.h"
#include "platform/ui/Text.h"
#include "ui/LocalizationManager.h"
#include "ui/LocalizedText.h"

namespace game {

void RegisterGameUiKinds() {
    eng::ComponentKinds::Register<LocalizedText>("LocalizedText")
        .Field("localizedText", &LocalizedText::localizedText)
        .Operation("SetText", &LocalizedText::SetText);
    eng::ComponentKinds::Register<LocalizationManager>("LocalizationManager")
        .Operation("SetLocalization", &LocalizationManager::SetLocalization)
        .Operation("SetEnglish", &LocalizationManager::SetEnglish)
        .Operation("SetBahasa", &LocalizationManager::SetBahasa)
        .Operation("ToggleLocalization", &LocalizationManager::ToggleLocalization);
}

}  // namespace game
