#pragma once
// The language every text is shown in: 0 English, 1 Indonesian ("Bahasa"),
// kept in the preference store. Changing it tells every shown text at once;
// code that builds a message picks its variant with Pick at that moment.
#include <array>
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace game {

// A text in both languages, indexed by language.
using TextPair = std::array<std::string, 2>;

class LocalizationManager : public eng::Component {
public:
    static constexpr const char* kKey = "Localization";
    static constexpr int32_t kEnglish = 0;
    static constexpr int32_t kBahasa = 1;
    static constexpr int32_t kLanguages = 2;

    static inline eng::Event<int32_t> onLocalizationChanged;

    // The stored index; 0 when none is stored (a damaged value reads as English).
    static int32_t Localization();
    static void SetLocalizationIndex(int32_t index);  // writes the index only

    // Stores the index, plays "Button_OK" and tells every listener.
    static void SetLocalization(int32_t index);
    // The two language toggles: only switching a toggle on changes the language.
    static void SetEnglish(bool b);
    static void SetBahasa(bool b);
    static void ToggleLocalization();

    // The variant of `text` in the current language.
    static const std::string& Pick(const TextPair& text);
};

}  // namespace game
