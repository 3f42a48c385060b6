#pragma once
// The drawing surface, set by the runtime (window, phone, test): its size in
// pixels, its density and which way up it is held. Cameras, canvases and
// widgets read it.
#include <cstdint>

namespace eng {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

struct Screen {
    // What a screen that cannot say its density is taken to have (a desktop monitor's).
    static constexpr float kDefaultDpi = 96.0f;

    static inline int32_t width = 1280;
    static inline int32_t height = 720;
    static inline float dpi = kDefaultDpi;  // pixels per inch
    static inline ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;

    // A window has no rotation of its own: a wide one is landscape, a tall one portrait.
    static void SetSize(int32_t w, int32_t h) {
        width = w > 0 ? w : 1;
        height = h > 0 ? h : 1;
        orientation = width >= height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
    }
    // A density the display could not report (0, negative, not a number) reads as the default.
    static void SetDpi(float d) { dpi = d > 0.0f && d < 1.0e5f ? d : kDefaultDpi; }
    // A phone reports its rotation; this overrides what the size implies.
    static void SetOrientation(ScreenOrientation o) { orientation = o; }
    static bool IsLandscape() {
        return orientation == ScreenOrientation::LandscapeLeft || orientation == ScreenOrientation::LandscapeRight;
    }
};

}  // namespace eng
