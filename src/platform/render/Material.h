#pragma once
// How a surface is drawn, shared by every renderer that holds it (changing a
// shared material changes them all). Named parameters follow the shader
// convention: "_MainTex" is mainTexture with textureOffset/textureScale,
// "_Color" is color; any other name is kept in the material's own tables, so
// "_Blend" on a sky material is a plain float parameter.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Texture.h"

namespace eng {

enum class ShaderKind : uint8_t {
    Lit,          // diffuse lighting from the lights and ambient colour
    Unlit,        // texture times colour
    Sky,          // drawn behind everything; blends mainTexture (day) and "_NightTex" by "_Blend"
    Transparent,  // alpha-blended, drawn after opaque surfaces
    Additive,     // added to what is behind (glows, beams, strobes)
};

class Material {
public:
    std::string name;
    ShaderKind shader = ShaderKind::Lit;
    Color color = Color::White();
    std::shared_ptr<Texture> mainTexture;
    Vector2 textureOffset{0.0f};
    Vector2 textureScale{1.0f};
    int32_t renderQueue = 0;  // within one shader kind, lower draws first

    static std::shared_ptr<Material> Create(std::string name = "Material", ShaderKind shader = ShaderKind::Lit);
    // An independent copy with the same parameters.
    std::shared_ptr<Material> Clone() const;

    void SetFloat(std::string_view param, float value);
    // 0 when the parameter was never set.
    float GetFloat(std::string_view param) const;
    bool HasFloat(std::string_view param) const;

    void SetColor(std::string_view param, const Color& value);
    Color GetColor(std::string_view param) const;  // white when never set

    void SetTexture(std::string_view param, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view param) const;

    void SetTextureOffset(std::string_view param, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view param) const;
    void SetTextureScale(std::string_view param, Vector2 scale);
    Vector2 GetTextureScale(std::string_view param) const;

    const std::vector<std::pair<std::string, float>>& floats() const { return floats_; }
    const std::vector<std::pair<std::string, Color>>& colors() const { return colors_; }
    const std::vector<std::pair<std::string, std::shared_ptr<Texture>>>& textures() const { return textures_; }

private:
    struct TexTransform {
        Vector2 offset{0.0f};
        Vector2 scale{1.0f};
    };
    TexTransform* FindTransform(std::string_view param, bool create);
    const TexTransform* FindTransform(std::string_view param) const;

    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, Color>> colors_;
    std::vector<std::pair<std::string, std::shared_ptr<Texture>>> textures_;
    std::vector<std::pair<std::string, TexTransform>> transforms_;
};

}  // namespace eng
