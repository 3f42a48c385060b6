/*
 * Turns the widget tree into vertices in an ImGui draw list. Paint stores the frame's state in
 * members, then PaintTree walks each active canvas depth first, drawing a widget before its
 * children so that they land on top. Rectangles arrive in pixels with y running up and pass
 * through Flip on the way to ImGui. Text is laid out into the reused vectors runs_, pieces_ and
 * lines_, then drawn from them. Last, Paint scales the new vertices to display units.
 */
#include "platform/desktop/WidgetPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "platform/desktop/GpuTextureCache.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace eng {

namespace {

ImU32 ToImColor(const Color& c) {
    auto q = [](float v) { return int(std::lround(Clamp01(v) * 255.0f)); };
    return IM_COL32(q(c.r), q(c.g), q(c.b), q(c.a));
}

bool Drawn(const Component* c) { return c && c->isActiveAndEnabled(); }

}  // namespace

void WidgetPainter::Paint(ImDrawList& list, ImFont& font, int width, int height, int frame, float pixelsPerPoint) {
    list_ = &list;
    font_ = &font;
    height_ = height;
    frame_ = frame;
    pointsPerPixel_ = pixelsPerPoint > 0.0f ? 1.0f / pixelsPerPoint : 1.0f;
    drawn_ = 0;
    Canvas::SetScreenSize(width, height);
    // Vertices already in the list belong to the caller; the scaling pass starts here so they keep
    // their positions. At 2 pixels per unit a new vertex at x 300 moves to 150.
    const int firstVertex = list.VtxBuffer.Size;
    for (const Canvas* canvas : Canvas::all())
        if (canvas->isActiveAndEnabled()) PaintTree(canvas->transform(), canvas->scaleFactor());
    // Widgets are laid out in pixels; ImGui draws in display units.
    if (pixelsPerPoint > 0.0f && pixelsPerPoint != 1.0f) {
        const float k = 1.0f / pixelsPerPoint;
        for (int i = firstVertex; i < list.VtxBuffer.Size; ++i) {
            list.VtxBuffer[i].pos.x *= k;
            list.VtxBuffer[i].pos.y *= k;
        }
    }
}

void WidgetPainter::PaintTree(const Transform& t, float scale) {
    const GameObject& o = t.gameObject();
    if (!o.activeSelf()) return;
    const RectTransform* rect = o.GetComponent<RectTransform>();
    bool clipped = false;
    if (rect) {
        const Rect screen = rect->GetScreenRect();
        const Image* image = o.GetComponent<Image>();
        if (Drawn(image)) PaintImage(*image, screen);
        const Text* text = o.GetComponent<Text>();
        if (Drawn(text)) PaintText(*text, screen, scale);
        // A mask clips the widgets below it; its own picture is drawn whole.
        if (Drawn(o.GetComponent<RectMask>())) {
            // Clip rectangles are in display units; vertices are scaled to them after painting.
            const float k = pointsPerPixel_;
            // The last argument intersects with the clip already in force, so a nested mask can
            // narrow the outer one but not widen it.
            list_->PushClipRect(ImVec2(screen.x * k, Flip(screen.y + screen.height) * k),
                                ImVec2((screen.x + screen.width) * k, Flip(screen.y) * k), true);
            clipped = true;
        }
    }
    for (int i = 0; i < t.childCount(); ++i) PaintTree(*t.GetChild(i), scale);
    if (clipped) list_->PopClipRect();
}

void WidgetPainter::PaintImage(const Image& image, const Rect& r) {
    const Color c = image.DrawColor();
    // An empty rectangle stops here, which also keeps box.height from being a zero divisor in the
    // aspect test.
    if (c.a <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return;
    ++drawn_;
    const Sprite* sprite = image.sprite.get();
    Vector2 uv0 = sprite ? sprite->uvMin() : Vector2(0.0f);
    Vector2 uv1 = sprite ? sprite->uvMax() : Vector2(1.0f);
    const RectTransform* rt = image.gameObject().GetComponent<RectTransform>();
    if (rt && rt->flippedX()) std::swap(uv0.x, uv1.x);
    if (rt && rt->flippedY()) std::swap(uv0.y, uv1.y);
    Rect box = r;
    if (image.preserveAspect && sprite && sprite->rect.width > 0 && sprite->rect.height > 0) {
        const float aspect = sprite->rect.width / sprite->rect.height;
        // Fits the sprite inside the rectangle and centres it. A 2:1 sprite in a 300 by 100 box
        // gets width 200 and moves 50 right; in a 100 by 100 box it gets height 50 and moves 25
        // up.
        if (box.width / box.height > aspect) {
            const float w = box.height * aspect;
            box.x += (box.width - w) * 0.5f;
            box.width = w;
        } else {
            const float h = box.width / aspect;
            box.y += (box.height - h) * 0.5f;
            box.height = h;
        }
    }
    const ImTextureID tex = reinterpret_cast<ImTextureID>(
        static_cast<intptr_t>(textures_.Get(sprite ? sprite->texture.get() : nullptr, frame_)));
    const ImU32 col = ToImColor(c);
    // Picture coordinates: v runs up, ImGui's y runs down.
    auto point = [&](float fx, float fy) { return ImVec2(box.x + box.width * fx, Flip(box.y + box.height * fy)); };
    // Takes the same fractions as point, so cutting the shape at a fraction cuts the picture there
    // too and does not squeeze it.
    auto uv = [&](float fx, float fy) { return ImVec2(Lerp(uv0.x, uv1.x, fx), Lerp(uv0.y, uv1.y, fy)); };

    float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
    if (image.type == ImageType::Filled) {
        const float f = image.clampedFill();
        if (f <= 0.0f) return;
        if (image.fillMethod == FillMethod::Horizontal) {
            if (image.fillOrigin == 1) x0 = 1 - f; else x1 = f;
        } else if (image.fillMethod == FillMethod::Vertical) {
            if (image.fillOrigin == 1) y0 = 1 - f; else y1 = f;
        } else if (f < 1.0f) {
            // A pie slice from the origin side, as a fan about the centre.
            const float start = image.fillOrigin == 1 ? 0.0f : image.fillOrigin == 2 ? 0.5f * 3.14159265f
                              : image.fillOrigin == 3 ? 3.14159265f : -0.5f * 3.14159265f;
            // Angles run counter-clockwise from the right edge, so start is right, top or left for
            // origins 1, 2 and 3, and bottom otherwise. Origin 2 clockwise with f at 0.25 sweeps
            // from the top to the right edge.
            const float sweep = (image.fillClockwise ? -1.0f : 1.0f) * f * 2.0f * 3.14159265f;
            // A full turn would take 48 triangles; a quarter takes 12, and a sliver still gets 2.
            const int steps = std::max(2, int(std::ceil(f * 48.0f)));
            list_->PushTextureID(tex);
            // Each triangle has three vertices of its own, and PrimVtx writes one index and one
            // vertex, so the reserved counts must match the loop exactly.
            list_->PrimReserve(steps * 3, steps * 3);
            // The edge of the square at each angle, so the slice fills the corners.
            auto edge = [&](float a) {
                const float dx = std::cos(a), dy = std::sin(a);
                // Stretches the direction until its longer component is 0.5: angle 0 gives (1,
                // 0.5) and 45 degrees gives (1, 1), the corner.
                const float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
                return Vector2(0.5f + dx * k, 0.5f + dy * k);
            };
            for (int i = 0; i < steps; ++i) {
                const Vector2 a = edge(start + sweep * float(i) / float(steps));
                const Vector2 b = edge(start + sweep * float(i + 1) / float(steps));
                list_->PrimVtx(point(0.5f, 0.5f), uv(0.5f, 0.5f), col);
                list_->PrimVtx(point(a.x, a.y), uv(a.x, a.y), col);
                list_->PrimVtx(point(b.x, b.y), uv(b.x, b.y), col);
            }
            list_->PopTextureID();
            return;
        }
    }
    // A widget turned about its own z axis (an on-screen steering wheel) is drawn turned about its centre.
    const float turn = rt && image.type == ImageType::Simple ? image.transform().localEulerAngles().z * Deg2Rad : 0.0f;
    if (turn != 0.0f) {
        const float c = std::cos(turn), s = std::sin(turn);
        const ImVec2 centre = point(0.5f, 0.5f);
        auto turned = [&](float fx, float fy) {
            const ImVec2 p = point(fx, fy);
            const float dx = p.x - centre.x, dy = p.y - centre.y;
            // ImGui's y runs down, so a counter-clockwise turn on screen is clockwise in its frame.
            return ImVec2(centre.x + dx * c + dy * s, centre.y - dx * s + dy * c);
        };
        list_->AddImageQuad(tex, turned(0, 1), turned(1, 1), turned(1, 0), turned(0, 0), uv(0, 1), uv(1, 1), uv(1, 0),
                            uv(0, 0), col);
        return;
    }
    list_->AddImage(tex, point(x0, y1), point(x1, y0), uv(x0, y1), uv(x1, y0), col);
}

void WidgetPainter::PaintText(const Text& text, const Rect& r, float scale) {
    if (text.text.empty()) return;
    const Color base = text.DrawColor();
    if (base.a <= 0.0f) return;
    ++drawn_;
    if (text.richText) {
        RichText::Parse(text.text, base, runs_);
    } else {
        runs_.clear();
        runs_.push_back(TextRun{text.text, base});
    }
    // Markup colours fade with their widget groups too.
    const float groupAlpha = CanvasGroup::EffectiveAlpha(text.transform());
    const float baseSize = float(text.fontSize) * scale;
    auto sizeOf = [&](const TextRun& run) { return run.size > 0.0f ? run.size * scale : baseSize; };

    // Lay out words into lines, wrapping at the rectangle's width.
    pieces_.clear();
    lines_.clear();
    // Each line starts at the base height, so a blank line still takes up space; larger runs raise
    // it later.
    lines_.push_back({0.0f, baseSize * text.lineSpacing});
    float x = 0.0f;
    for (uint32_t ri = 0; ri < runs_.size(); ++ri) {
        const TextRun& run = runs_[ri];
        const float size = sizeOf(run);
        std::string_view rest = run.text;
        while (!rest.empty()) {
            if (rest.front() == '\n') {
                lines_.push_back({0.0f, baseSize * text.lineSpacing});
                x = 0.0f;
                rest.remove_prefix(1);
                continue;
            }
            // A word and the spaces after it.
            size_t end = 0;
            while (end < rest.size() && rest[end] != ' ' && rest[end] != '\n') ++end;
            while (end < rest.size() && rest[end] == ' ') ++end;
            // end is at least 1 here because a newline was handled above, so the loop always moves
            // on. Spaces at the start of a run make a piece of their own.
            const std::string_view word = rest.substr(0, end);
            const float w = font_->CalcTextSizeA(size, 1e9f, 0.0f, word.data(), word.data() + word.size()).x;
            // The x > 0 test keeps a word wider than the rectangle from adding an empty line
            // before it. With width 100 and x at 60, a word of 40 stays and one of 45 wraps.
            if (text.wrap && x > 0.0f && x + w > r.width + 0.5f) {
                lines_.push_back({0.0f, baseSize * text.lineSpacing});
                x = 0.0f;
            }
            // Pieces hold an index into runs_ and a view of its text, so runs_ must stay untouched
            // until the drawing loop ends.
            pieces_.push_back({ri, word, x, w, uint32_t(lines_.size() - 1)});
            x += w;
            Line& line = lines_.back();
            line.width = x;
            line.height = std::max(line.height, size * text.lineSpacing);
            rest.remove_prefix(end);
        }
    }
    float total = 0.0f;
    for (const Line& l : lines_) total += l.height;

    // The alignments count row by row: 5 gives column 2, row 1, which is right and middle.
    const int a = int(text.alignment);
    const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    const float top = Flip(r.y + r.height);
    float y = row == 0 ? top : row == 1 ? top + (r.height - total) * 0.5f : top + r.height - total;
    uint32_t lineIndex = 0;
    float lineTop = y;
    // Pieces are in line order, so one running sum serves; the inner loop also steps over blank
    // lines, which have no pieces.
    for (const Piece& p : pieces_) {
        while (lineIndex < p.line) lineTop += lines_[lineIndex++].height;
        const Line& line = lines_[p.line];
        const float left = column == 0 ? r.x : column == 1 ? r.x + (r.width - line.width) * 0.5f : r.x + r.width - line.width;
        const TextRun& run = runs_[p.run];
        Color c = run.color;
        // A run in the base colour keeps the alpha DrawColor gave it; only a colour from markup is
        // multiplied here.
        if (!(c == base)) c.a *= groupAlpha;
        const ImU32 col = ToImColor(c);
        const float size = sizeOf(run);
        // Centres a run in its line, then snaps to whole pixels: size 20 in a line of 30 starts 5
        // down.
        const ImVec2 at(std::floor(left + p.x), std::floor(lineTop + (line.height - size) * 0.5f));
        const char* b = p.text.data();
        const char* e = b + p.text.size();
        list_->AddText(font_, size, at, col, b, e);
        // DejaVu Sans has no bold face in the atlas: a second pass one pixel over thickens it.
        if (run.bold || text.fontStyle == FontStyle::Bold || text.fontStyle == FontStyle::BoldAndItalic)
            list_->AddText(font_, size, ImVec2(at.x + 1.0f, at.y), col, b, e);
    }
}

}  // namespace eng
