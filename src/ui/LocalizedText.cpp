/*
 * Writes the current language's version of a text into a component on the same object. Awake
 * chooses that component, OnEnable fills it and subscribes to language changes, and SetText does
 * the writing for both. A disabled text hears no changes and catches up when it is enabled again.
 */
#include "ui/LocalizedText.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/WorldText.h"
#include "platform/ui/Text.h"
#include "ui/LocalizationManager.h"

namespace game {

LocalizedText& LocalizedText::Add(eng::GameObject& object, const TextPair& text) {
    auto& localized = object.AddComponent<LocalizedText>();
    localized.localizedText.assign(text.begin(), text.end());
    // Added to a running object it has already woken, with no texts yet.
    if (localized.isActiveAndEnabled()) localized.SetText(LocalizationManager::Localization());
    return localized;
}

// At most one target is set: a rich Text wins, then a WorldText, then a plain Text.
void LocalizedText::Awake() {
    eng::Text* text = GetComponent<eng::Text>();
    if (text && text->richText)
        label = *text;
    else if (eng::WorldText* world = GetComponent<eng::WorldText>())
        labelB = *world;
    else if (text)
        labelC = *text;
}

void LocalizedText::OnEnable() {
    SetText(LocalizationManager::Localization());
    LocalizationManager::onLocalizationChanged.Add(this, &LocalizedText::SetText);
}

void LocalizedText::OnDisable() { LocalizationManager::onLocalizationChanged.Remove(this, &LocalizedText::SetText); }

void LocalizedText::SetText(int32_t index) {
    // Also covers the call from OnEnable while Add has not yet supplied the texts; Add then calls
    // again.
    if ((!label && !labelB && !labelC) || localizedText.empty()) return;
    if (index < 0 || index >= static_cast<int32_t>(localizedText.size())) {
        // A text given in fewer languages shows what it has rather than nothing.
        if (!warned_)
            eng::Log("localized text " + gameObject().name + ": no text for language " + std::to_string(index) +
                     " of " + std::to_string(localizedText.size()) + "; it shows its first text");
        // One log line per component is enough, since each language change comes through here.
        warned_ = true;
        index = 0;
    }
    const std::string& text = localizedText[static_cast<size_t>(index)];
    if (label)
        label->text = text;
    else if (labelB)
        labelB->text = text;
    else
        labelC->text = text;
}

}  // namespace game
