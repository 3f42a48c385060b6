/*
 * Builds sprites that share ownership of a texture and converts their pixel rectangle to uv
 * corners on request.
 */
#include "platform/ui/Sprite.h"

namespace eng {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, std::string name) {
    if (!texture) return nullptr;
    // The size is read before the texture is moved into the other overload, which leaves this
    // pointer empty.
    Rect whole{0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Create(std::move(texture), whole, std::move(name));
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, std::string name) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->texture = std::move(texture);
    s->rect = rect;
    return s;
}

Vector2 Sprite::uvMin() const {
    // Without a usable texture the corners fall back to 0 and 1, which also avoids dividing by
    // zero.
    if (!texture || texture->width() == 0 || texture->height() == 0) return {0.0f, 0.0f};
    // An x of 64 in a texture 256 wide gives u = 0.25.
    return rect.min() / Vector2(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
}

Vector2 Sprite::uvMax() const {
    if (!texture || texture->width() == 0 || texture->height() == 0) return {1.0f, 1.0f};
    return rect.max() / Vector2(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
}

}  // namespace eng
