#pragma once
// Textures uploaded to the GPU, re-uploaded when their version grows, released
// when not drawn for a while. A 1x1 white texture stands in for none.
#include <cstdint>
#include <unordered_map>

#include "platform/render/Texture.h"

namespace eng {

class GpuTextureCache {
public:
    static constexpr int kIdleFrames = 300;

    GpuTextureCache() = default;
    ~GpuTextureCache();
    GpuTextureCache(const GpuTextureCache&) = delete;
    GpuTextureCache& operator=(const GpuTextureCache&) = delete;

    // The GL texture name for `texture` (the white texture for none or an empty picture).
    unsigned Get(const Texture* texture, int frame);
    unsigned white();
    void ReleaseIdle(int frame);

private:
    struct Entry {
        unsigned id = 0;
        uint32_t version = 0;
        int32_t width = 0, height = 0;
        FilterMode filter = FilterMode::Bilinear;
        WrapMode wrap = WrapMode::Repeat;
        int lastUsedFrame = 0;
    };
    std::unordered_map<const Texture*, Entry> textures_;
    unsigned white_ = 0;
};

}  // namespace eng
