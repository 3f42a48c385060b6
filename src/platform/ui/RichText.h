#pragma once
// Reads the markup kept in widget texts: <color=#RRGGBB>, <color=#RRGGBBAA>,
// <color=#RGB>, <color=red> (and the other usual names), <b>, <i> and
// <size=N>, each closed by its </tag>. Text outside known tags is shown as
// written; a tag that is not understood is shown as text too. Runs point into
// the source string, so it must outlive them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace eng {

struct TextRun {
    std::string_view text;
    Color color;
    bool bold = false;
    bool italic = false;
    float size = 0.0f;  // 0: the widget's own size
};

class RichText {
public:
    // Splits `source` into runs of one style, appended to `out` after clearing it.
    static void Parse(std::string_view source, const Color& baseColor, std::vector<TextRun>& out);
    // The text without markup.
    static std::string Strip(std::string_view source);
    // "#RRGGBB", "#RRGGBBAA", "#RGB" or a colour name; none when not a colour.
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace eng
