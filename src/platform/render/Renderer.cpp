/*
 * Replaces a renderer's first material, or swaps it for a private copy that later calls reuse
 * until another is set.
 */
#include "platform/render/Renderer.h"

namespace eng {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (materials.empty())
        materials.push_back(std::move(m));
    else
        materials.front() = std::move(m);
}

Material* Renderer::material() {
    // The null entry gives front() something to refer to.
    if (materials.empty()) materials.emplace_back();
    if (!owned_ || materials.front() != owned_) {
        owned_ = materials.front() ? materials.front()->Clone() : Material::Create();
        materials.front() = owned_;
    }
    return owned_.get();
}

}  // namespace eng
