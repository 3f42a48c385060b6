/*
 * Keeps a shared list of the enabled canvases and turns the screen size into canvas units.
 * OnEnable and OnDisable add and remove the canvas, and all() puts the list in drawing order when
 * asked. scaleFactor compares the screen with the reference resolution, and rect divides the
 * screen by that scale.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

namespace eng {

namespace {

std::vector<Canvas*>& Canvases() {
    static std::vector<Canvas*> list;
    return list;
}
uint64_t nextEnableOrder = 0;

}  // namespace

void Canvas::SetScreenSize(int32_t width, int32_t height) { Screen::SetSize(width, height); }

Vector2 Canvas::screenSize() { return {static_cast<float>(Screen::width), static_cast<float>(Screen::height)}; }

float Canvas::scaleFactor() const {
    // A reference side of zero or less would break the ratios below, so it falls back to scale 1.
    // With an 800x600 reference, a 1600x600 screen gives logs 1 and 0: match 0 yields scale 2,
    // match 0.5 about 1.41.
    if (!scaleWithScreenSize || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    Vector2 screen = screenSize();
    // Blending in log space keeps a 2x-wide, 0.5x-tall screen at scale 1 for match 0.5.
    float logW = std::log2(screen.x / referenceResolution.x);
    float logH = std::log2(screen.y / referenceResolution.y);
    return std::exp2(logW + (logH - logW) * Clamp01(matchWidthOrHeight));
}

Rect Canvas::rect() const {
    Vector2 size = screenSize() / scaleFactor();
    return {0.0f, 0.0f, size.x, size.y};
}

// Sorts the shared list in place and returns that same list, so enabling or disabling a canvas
// while walking it invalidates iterators.
const std::vector<Canvas*>& Canvas::all() {
    auto& v = Canvases();
    // Sort orders may change after enabling; an insertion sort of a sorted list is one pass.
    for (size_t i = 1; i < v.size(); ++i) {
        Canvas* c = v[i];
        size_t j = i;
        auto before = [](const Canvas* a, const Canvas* b) {
            return a->sortingOrder < b->sortingOrder ||
                   (a->sortingOrder == b->sortingOrder && a->enableOrder_ < b->enableOrder_);
        };
        while (j > 0 && before(c, v[j - 1])) {
            v[j] = v[j - 1];
            --j;
        }
        v[j] = c;
    }
    return v;
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>().Stretch();
}

void Canvas::OnEnable() {
    // A fresh number on each enable puts a re-enabled canvas after others of equal sortingOrder.
    enableOrder_ = nextEnableOrder++;
    Canvases().push_back(this);
}

void Canvas::OnDisable() {
    auto& v = Canvases();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

}  // namespace eng
