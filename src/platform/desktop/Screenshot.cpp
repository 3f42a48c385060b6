#include "platform/desktop/Screenshot.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>

#include "platform/engine/Log.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace eng {

bool Screenshot::Capture(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) {
        Log("screenshot skipped: the window has no size");
        return false;
    }
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (glGetError() != GL_NO_ERROR) {
        Log("screenshot failed: the framebuffer could not be read");
        return false;
    }
    // The window has no alpha channel worth keeping; a PNG viewer would show holes.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    FlipRows(pixels, width, height, 4);
    return WritePng(path, pixels, width, height);
}

void Screenshot::FlipRows(std::vector<uint8_t>& pixels, int width, int height, int channels) {
    const size_t row = size_t(width) * size_t(channels);
    if (pixels.size() < row * size_t(height)) return;
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(pixels.begin() + std::ptrdiff_t(row * y), pixels.begin() + std::ptrdiff_t(row * (y + 1)),
                         pixels.begin() + std::ptrdiff_t(row * (height - 1 - y)));
}

bool Screenshot::WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
    if (rgba.size() < size_t(width) * size_t(height) * 4 ||
        !stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log("could not write the screenshot " + path);
        return false;
    }
    Log("screenshot written to " + path);
    return true;
}

}  // namespace eng
