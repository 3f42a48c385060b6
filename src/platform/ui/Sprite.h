#pragma once
// A picture for widgets: a rectangle of a texture (in texture pixels, origin
// bottom-left), so many sprites can share one atlas.
#include <memory>
#include <string>

#include "platform/render/Camera.h"
#include "platform/render/Texture.h"

namespace eng {

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;  // texture pixels

    // The whole texture (none when the texture is none).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, std::string name = "Sprite");
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, std::string name = "Sprite");

    // uv corners of rect in the texture, 0..1.
    Vector2 uvMin() const;
    Vector2 uvMax() const;
};

}  // namespace eng
