#pragma once
// Size of the drawing surface in pixels, set by the runtime (window, phone, test).
// Cameras and canvases read it.
#include <cstdint>

namespace eng {

struct Screen {
    static inline int32_t width = 1280;
    static inline int32_t height = 720;

    static void SetSize(int32_t w, int32_t h) {
        width = w > 0 ? w : 1;
        height = h > 0 ? h : 1;
    }
};

}  // namespace eng
