#pragma once
// A text shown in the player's language: writes its entry for the current
// language into the text on its object when enabled and whenever the
// language changes. The text it writes to is found when it is created, in
// this order: a rich-text label on screen, a label in the world, a plain
// label on screen.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/LocalizationManager.h"

namespace eng {
class Text;
class WorldText;
}  // namespace eng

namespace game {

class LocalizedText : public eng::Component {
public:
    std::vector<std::string> localizedText;  // by language: English, Indonesian

    eng::Ref<eng::Text> label;        // on screen, rich text
    eng::Ref<eng::WorldText> labelB;  // in the world
    eng::Ref<eng::Text> labelC;       // on screen, plain

    void SetText(int32_t index);

    // Gives `object` (which already has its text) a text in both languages.
    static LocalizedText& Add(eng::GameObject& object, const TextPair& text);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool warned_ = false;  // a missing entry is logged once, not at every change
};

}  // namespace game
