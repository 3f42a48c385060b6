#pragma once
// A line or block of text. With richText the string keeps its <color=...>
// markup and drawing splits it into runs with RichText::Parse.
#include <string>

#include "platform/ui/Graphic.h"

namespace eng {

enum class TextAnchor : uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
enum class FontStyle : uint8_t { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic {
public:
    std::string text;
    int32_t fontSize = 14;  // reference pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    FontStyle fontStyle = FontStyle::Normal;
    bool richText = true;
    bool wrap = true;
    float lineSpacing = 1.0f;

    Text() { raycastTarget = false; }
    // The string as the player reads it (markup removed when richText).
    std::string shownText() const;
};

}  // namespace eng
