/*
 * Makes, decodes and edits pictures stored as one array, with pixel (x, y) at y * width + x.
 * Whatever sets a size goes through SizeOk first and then fills the array to match, which the
 * bounds checks elsewhere rely on. Resize and SetPixels raise the version themselves, while
 * SetPixel, Fill and FillRect leave that to the caller's Apply, so many edits can share one
 * upload.
 */
#include "platform/render/Texture.h"

#include <cmath>
#include <fstream>
#include <iterator>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "platform/engine/Log.h"

namespace eng {

namespace {
// Large enough for any picture the game makes; guards against damaged headers.
constexpr int32_t kMaxSide = 8192;

// The limit also keeps byte counts within int32_t: 8192 * 8192 * 4 is 268,435,456.
bool SizeOk(int32_t w, int32_t h) { return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide; }
}  // namespace

std::shared_ptr<Texture> Texture::Create(int32_t width, int32_t height, Color32 fill) {
    if (!SizeOk(width, height)) {
        Log("texture: bad size " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    auto t = std::make_shared<Texture>();
    t->width_ = width;
    t->height_ = height;
    t->pixels_.assign(static_cast<size_t>(width) * height, fill);
    return t;
}

std::shared_ptr<Texture> Texture::LoadPNG(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log("texture: cannot open " + path);
        return nullptr;
    }
    // The whole file is read into memory because the decoder is built without file access.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return LoadPNG(bytes, path);
}

std::shared_ptr<Texture> Texture::LoadPNG(std::span<const uint8_t> bytes, std::string_view name) {
    int w = 0, h = 0, channels = 0;
    // The decoder takes its length as an int, hence the upper bound. Only the header is read here,
    // so an oversized picture is refused before its pixels are decoded.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX) ||
        !stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels) || !SizeOk(w, h)) {
        Log("texture: cannot read picture " + std::string(name));
        return nullptr;
    }
    // The final 4 asks for RGBA whatever the file holds; a picture without alpha comes out opaque.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        Log("texture: cannot read picture " + std::string(name) + ": " + stbi_failure_reason());
        return nullptr;
    }
    auto t = std::make_shared<Texture>();
    t->name = std::string(name);
    t->width_ = w;
    t->height_ = h;
    t->pixels_.resize(static_cast<size_t>(w) * h);
    // PNG rows run top down; ours run bottom up.
    for (int y = 0; y < h; ++y) {
        // With h = 3, our row 0 comes from decoded row 2 and our row 2 from decoded row 0.
        const stbi_uc* row = data + static_cast<size_t>(h - 1 - y) * w * 4;
        for (int x = 0; x < w; ++x)
            t->pixels_[static_cast<size_t>(y) * w + x] = {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
    }
    stbi_image_free(data);
    return t;
}

Color32 Texture::GetPixel(int32_t x, int32_t y) const {
    // A texture with no pixels has zero width and height, so every read ends here.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Texture::SetPixel(int32_t x, int32_t y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

void Texture::Fill(Color32 c) { std::fill(pixels_.begin(), pixels_.end(), c); }

void Texture::FillRect(int32_t x, int32_t y, int32_t w, int32_t h, Color32 c) {
    // The rectangle is clipped to the picture: x = -2, w = 5 fills columns 0 to 2. An empty or
    // negative size fills nothing.
    int32_t x0 = std::max(x, 0), y0 = std::max(y, 0);
    int32_t x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
    for (int32_t yy = y0; yy < y1; ++yy)
        for (int32_t xx = x0; xx < x1; ++xx) pixels_[static_cast<size_t>(yy) * width_ + xx] = c;
}

Color32 Texture::Sample(Vector2 uv) const {
    if (pixels_.empty()) return {0, 0, 0, 0};
    // Floor and the double remainder keep negative coordinates in step: t = -0.1 with n = 4 gives
    // i = -1, which repeats to 3 or clamps to 0. At t = 1, i = 4 repeats to 0 or clamps to 3. The
    // empty check above keeps n from being 0.
    auto index = [&](float t, int32_t n) {
        int32_t i = static_cast<int32_t>(std::floor(t * n));
        if (wrapMode == WrapMode::Repeat) return ((i % n) + n) % n;
        return std::clamp(i, 0, n - 1);
    };
    return pixels_[static_cast<size_t>(index(uv.y, height_)) * width_ + index(uv.x, width_)];
}

bool Texture::Resize(int32_t width, int32_t height, Color32 fill) {
    if (!SizeOk(width, height)) {
        Log("texture " + name + ": bad size " + std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    width_ = width;
    height_ = height;
    // The old picture is neither scaled nor kept; every pixel becomes `fill`.
    pixels_.assign(static_cast<size_t>(width) * height, fill);
    ++version_;
    return true;
}

// Checks come before any change, so a refused call keeps the old picture. `pixels` must not view
// this texture's own array, which assign overwrites.
bool Texture::SetPixels(int32_t width, int32_t height, std::span<const Color32> pixels) {
    if (!SizeOk(width, height) || pixels.size() != static_cast<size_t>(width) * height) {
        Log("texture " + name + ": pixel count does not match the size");
        return false;
    }
    width_ = width;
    height_ = height;
    pixels_.assign(pixels.begin(), pixels.end());
    ++version_;
    return true;
}

}  // namespace eng
