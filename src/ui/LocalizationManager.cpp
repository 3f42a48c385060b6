/*
 * Reads and changes the language index, which lives only in the preference store. The toggles all
 * go through SetLocalization, which checks, stores and then announces the new index.
 */
#include "ui/LocalizationManager.h"

#include <string>

#include "platform/audio/Audio.h"
#include "platform/engine/Log.h"
#include "platform/store/Prefs.h"

namespace game {

int32_t LocalizationManager::Localization() {
    const int32_t index = eng::Prefs::Default().GetInt(kKey, kEnglish);
    return index >= 0 && index < kLanguages ? index : kEnglish;
}

void LocalizationManager::SetLocalizationIndex(int32_t index) { eng::Prefs::Default().SetInt(kKey, index); }

void LocalizationManager::SetLocalization(int32_t index) {
    if (index < 0 || index >= kLanguages) {
        eng::Log("localization: no language " + std::to_string(index) + "; the game stays in language " +
                 std::to_string(Localization()));
        return;
    }
    // Stored before the event, so a listener that calls Localization or Pick already gets the new
    // language.
    SetLocalizationIndex(index);
    eng::Audio::Play("Button_OK");
    onLocalizationChanged.Invoke(index);
}

void LocalizationManager::SetEnglish(bool b) {
    if (b) SetLocalization(kEnglish);
}

void LocalizationManager::SetBahasa(bool b) {
    if (b) SetLocalization(kBahasa);
}

// Steps through the languages and wraps around: from 1, (1 + 1) % 2 gives 0.
void LocalizationManager::ToggleLocalization() { SetLocalization((Localization() + 1) % kLanguages); }

// Localization stays within 0 and 1, so the index fits the pair. The reference lives only as long
// as `text`.
const std::string& LocalizationManager::Pick(const TextPair& text) {
    return text[static_cast<size_t>(Localization())];
}

}  // namespace game
