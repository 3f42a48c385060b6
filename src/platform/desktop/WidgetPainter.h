#pragma once
// Draws the widget model with Dear ImGui draw lists: canvases in sorting
// order, each tree in hierarchy order (later siblings on top), images with
// their fill, texts in DejaVu Sans scaled to the canvas with <color> markup,
// all faded by their widget groups. Drawn beneath developer panels.
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/ui/RichText.h"

struct ImDrawList;
struct ImFont;

namespace eng {

class Canvas;
class GpuTextureCache;
class Image;
class Text;
class Transform;
struct Rect;

class WidgetPainter {
public:
    explicit WidgetPainter(GpuTextureCache& textures) : textures_(textures) {}

    // Fills `list` for a screen of `width` x `height` pixels; `pixelsPerPoint` is how
    // many of them make one of ImGui's display units (above 1 on high-density screens).
    void Paint(ImDrawList& list, ImFont& font, int width, int height, int frame, float pixelsPerPoint = 1.0f);
    int widgetsDrawn() const { return drawn_; }

private:
    struct Piece {
        uint32_t run;
        std::string_view text;
        float x, width;
        uint32_t line;
    };
    struct Line {
        float width, height;
    };
    void PaintTree(const Transform& t, float scale);
    void PaintImage(const Image& image, const Rect& screen);
    void PaintText(const Text& text, const Rect& screen, float scale);
    // Top-left origin, y down, as ImGui draws.
    float Flip(float y) const { return float(height_) - y; }

    GpuTextureCache& textures_;
    ImDrawList* list_ = nullptr;
    ImFont* font_ = nullptr;
    int height_ = 0;
    int frame_ = 0;
    float pointsPerPixel_ = 1.0f;
    int drawn_ = 0;
    std::vector<TextRun> runs_;
    std::vector<Piece> pieces_;
    std::vector<Line> lines_;
};

}  // namespace eng
