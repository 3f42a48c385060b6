/*
 * Hands out materials, the shared ones created on first use and then returned as the same object,
 * so changing a property on one affects everything that draws with it.
 */
#include "world/models/Palette.h"

namespace game::models {

std::shared_ptr<eng::Material> Palette::Flat() {
    static const auto m = eng::Material::Create("Flat", eng::ShaderKind::Lit);
    return m;
}

std::shared_ptr<eng::Material> Palette::Glass() {
    static const auto m = [] {
        auto g = eng::Material::Create("Glass", eng::ShaderKind::Lit);
        g->color = eng::Color(0.9f, 0.95f, 1.0f);
        return g;
    }();
    return m;
}

std::shared_ptr<eng::Material> Palette::Lens() {
    static const auto m = eng::Material::Create("Lens", eng::ShaderKind::Unlit);
    return m;
}

std::shared_ptr<eng::Material> Palette::Glow() {
    static const auto m = [] {
        auto g = eng::Material::Create("Glow", eng::ShaderKind::Additive);
        g->color = eng::Color(1.0f, 1.0f, 1.0f, 0.9f);
        return g;
    }();
    return m;
}

// Makes a new material on every call, unlike the others. Keep and reuse the result for a given
// texture, or equal signs end up with separate materials.
std::shared_ptr<eng::Material> Palette::Printed(const char* name, std::shared_ptr<eng::Texture> texture) {
    auto m = eng::Material::Create(name, eng::ShaderKind::Lit);
    m->mainTexture = std::move(texture);
    return m;
}

}  // namespace game::models
