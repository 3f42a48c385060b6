/*
 * Keeps one GL texture per Texture address, made and filled the first time it is drawn. Get
 * compares the version, size, filter and wrap recorded at the last upload with the current ones,
 * and refills the same texture name when one differs. It also stamps the frame, which ReleaseIdle
 * reads to choose what to delete. These calls, and the destructor, need the GL context current.
 */
#include "platform/desktop/GpuTextureCache.h"

#include <GLES3/gl3.h>

namespace eng {

GpuTextureCache::~GpuTextureCache() {
    for (auto& [t, e] : textures_) glDeleteTextures(1, &e.id);
    if (white_) glDeleteTextures(1, &white_);
}

unsigned GpuTextureCache::white() {
    if (!white_) {
        const uint8_t px[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        // GL's default minifying filter reads mipmaps; this texture has none and would be
        // incomplete without this line.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_;
}

unsigned GpuTextureCache::Get(const Texture* texture, int frame) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0 || texture->pixels().empty()) return white();
    Entry& e = textures_[texture];
    e.lastUsedFrame = frame;
    if (e.id && e.version == texture->version() && e.width == texture->width() && e.height == texture->height() &&
        e.filter == texture->filterMode && e.wrap == texture->wrapMode)
        return e.id;
    if (!e.id) glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows run bottom-up in both the picture and GL, so no flip is needed.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->data());
    const bool smooth = texture->filterMode == FilterMode::Bilinear;
    // Made again after every upload, or the smaller levels would still show the previous picture.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    const GLint wrap = texture->wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    e.version = texture->version();
    e.width = texture->width();
    e.height = texture->height();
    e.filter = texture->filterMode;
    e.wrap = texture->wrapMode;
    return e.id;
}

void GpuTextureCache::ReleaseIdle(int frame) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // An entry last drawn in frame 100 stays at frame 400 and goes at 401.
        if (frame - it->second.lastUsedFrame > kIdleFrames) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
