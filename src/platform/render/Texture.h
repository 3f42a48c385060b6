#pragma once
// An RGBA8 picture held on the CPU, made in code or decoded from PNG. Rows go
// from the bottom up (row 0 is v = 0). The renderer re-uploads a texture whose
// version() has grown; call Apply() after editing pixels.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Color32.h"

namespace eng {

enum class FilterMode : uint8_t { Point, Bilinear };
enum class WrapMode : uint8_t { Repeat, Clamp };

class Texture {
public:
    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Repeat;

    // A picture of the given size filled with one colour; none (and a log line) for a bad size.
    static std::shared_ptr<Texture> Create(int32_t width, int32_t height, Color32 fill = Color32());
    // A decoded PNG or JPEG picture; none and a log line when unreadable.
    static std::shared_ptr<Texture> LoadPNG(const std::string& path);
    static std::shared_ptr<Texture> LoadPNG(std::span<const uint8_t> bytes, std::string_view name = "picture");

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    // Out-of-range reads give clear black; out-of-range writes are ignored.
    Color32 GetPixel(int32_t x, int32_t y) const;
    void SetPixel(int32_t x, int32_t y, Color32 c);
    void Fill(Color32 c);
    void FillRect(int32_t x, int32_t y, int32_t w, int32_t h, Color32 c);
    // Sampled at uv (0..1 across), nearest pixel, honouring wrapMode.
    Color32 Sample(Vector2 uv) const;
    // False and a log line when the size is bad; the picture is left unchanged then.
    bool Resize(int32_t width, int32_t height, Color32 fill = Color32());
    // Replaces the picture with width*height RGBA8 pixels, bottom row first.
    bool SetPixels(int32_t width, int32_t height, std::span<const Color32> pixels);

    const std::vector<Color32>& pixels() const { return pixels_; }
    const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(pixels_.data()); }

    void Apply() { ++version_; }
    uint32_t version() const { return version_; }

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<Color32> pixels_;
    uint32_t version_ = 1;
};

}  // namespace eng
