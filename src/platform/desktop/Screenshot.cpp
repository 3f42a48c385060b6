/*
 * Saves the current framebuffer as a PNG. Capture reads the pixels, makes them opaque, turns them
 * upright and passes them to WritePng, which encodes the whole picture in memory before the output
 * file is opened, so a failed encoding leaves an existing file untouched. Nothing is kept between
 * calls, but Capture needs a current GL context on the calling thread.
 */
#include "platform/desktop/Screenshot.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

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
    // Rows must be tightly packed to fit the vector: with an alignment of 8, an odd width would
    // add 4 bytes to each row.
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

// Swaps rows in place from the outside in; with height 3, rows 0 and 2 trade places and row 1
// stays. A buffer too small for the given size is left unchanged.
void Screenshot::FlipRows(std::vector<uint8_t>& pixels, int width, int height, int channels) {
    const size_t row = size_t(width) * size_t(channels);
    if (pixels.size() < row * size_t(height)) return;
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(pixels.begin() + std::ptrdiff_t(row * y), pixels.begin() + std::ptrdiff_t(row * (y + 1)),
                         pixels.begin() + std::ptrdiff_t(row * (height - 1 - y)));
}

namespace {

// The encoder's output callback: appends, so the PNG may arrive in several pieces.
void AppendBytes(void* context, void* data, int size) {
    auto& out = *static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

// Every step checked, the close too: a full disk often fails only there.
bool WriteAll(const std::string& path, const std::vector<uint8_t>& bytes, std::string& why) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        why = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
    if (!written) why = std::strerror(errno);
    // Closes even after a failed write, so the handle is not leaked; the first error stays in
    // `why`.
    const bool closed = std::fclose(f) == 0;
    if (written && !closed) why = std::strerror(errno);
    return written && closed;
}

}  // namespace

bool Screenshot::WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
    std::vector<uint8_t> png;
    // The size is checked first because the encoder reads width * 4 bytes per row unchecked; 2 x 2
    // pixels need 16.
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4 ||
        !stbi_write_png_to_func(&AppendBytes, &png, width, height, 4, rgba.data(), width * 4)) {
        Log("could not write the screenshot " + path + ": the picture could not be encoded");
        return false;
    }
    std::string why;
    if (!WriteAll(path, png, why)) {
        Log("could not write the screenshot " + path + " (" + why + ")");
        return false;
    }
    Log("screenshot written to " + path);
    return true;
}

}  // namespace eng
