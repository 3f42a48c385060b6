#pragma once
// A 5 by 7 pixel capital font for the words painted on signs, liveries and
// billboards (HALTE, TERMINAL, SPBU, TOL ...), so no font file is needed.
#include <string_view>

#include "platform/render/Texture.h"

namespace game::models {

class PixelFont {
public:
    static constexpr int kGlyphWidth = 5;
    static constexpr int kGlyphHeight = 7;

    // Paints `text` with its lower-left corner at (x, y), each font pixel `scale`
    // texels wide; letters it does not know are left blank. Returns the width painted.
    static int Draw(eng::Texture& texture, std::string_view text, int x, int y, int scale, eng::Color32 color);
    static int Width(std::string_view text, int scale);
};

}  // namespace game::models
